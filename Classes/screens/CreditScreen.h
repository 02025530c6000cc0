#pragma once

#include "engine/nodes/Layer.h"

class CreditsLayer;

// The credits over a dimmed picture: a title strip with a close button above a clipped viewport
// in which the credit lines scroll.
class CreditScreen : public engine::Layer {
public:
    static CreditScreen* create();

    // Builds the screen; the caller adds it to the HUD.
    CreditScreen* createCreditScreen();
    void closeButtonAction(engine::Ref* sender);
    // Touches end here: nothing under the screen sees them.
    void ccTouchesBegan(const engine::TouchSet&, engine::Event*) override {}

    CreditsLayer* getCreditsLayer() const { return creditsLayer; }

private:
    CreditsLayer* creditsLayer = nullptr;
};
