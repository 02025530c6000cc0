#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

// The text forms property lists use: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Missing or broken
// numbers read as 0.
Point pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

}  // namespace engine
