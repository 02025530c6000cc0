/*
 * Turns a time step into a single full-progress update.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

// The frame time is ignored, so even dt 0 passes 1.
void ActionInstant::step(float) { update(1.0f); }

}  // namespace engine
