#include "MiniGames/CannonGame/Classes/ParallaxBG.h"

#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr const char* kPicture = "Cannon_images/BG/bg_cannon.png";
}

ParallaxBG* ParallaxBG::create() {
    auto* bg = new ParallaxBG();
    bg->autorelease();
    return bg;
}

ParallaxBG::ParallaxBG() {
    miniGameTrace("ParallaxBG", "ParallaxBG");
    const engine::Size win = minigame::winSize();
    first = engine::Sprite::create(kPicture);
    second = engine::Sprite::create(kPicture);
    for (engine::Sprite* s : {first, second}) {
        s->retain();
        const engine::Size size = s->getContentSize();
        if (size.width > 0 && size.height > 0) {
            s->setScaleX(win.width * 0.5f / size.width * 1.34f);
            s->setScaleY(win.height / 320.0f * 1.34f);
        }
        addChild(s);
    }
    // The world layer is drawn at 0.75 about the window's centre, so it shows x from -W/6 to 7W/6:
    // the halves (0.67 W each) lie edge to edge from W/6 - 0.335 W, covering that whole span (at
    // W/3 and W the first left a band a sixth of the window wide uncovered on the left).
    // The halves overlap by two points: edge to edge, their scaled borders blended into a dark
    // seam down the window's middle.
    const float half = win.width * 0.67f;
    first->setPosition(win.width / 6, 2 * win.height);
    second->setFlipX(true);
    second->setPosition(win.width / 6 + half - 2, 2 * win.height);
}

ParallaxBG::~ParallaxBG() {
    first->removeFromParentAndCleanup(true);
    second->removeFromParentAndCleanup(true);
    engine::safeRelease(first);
    engine::safeRelease(second);
    engine::TextureCache::getInstance()->removeTextureForKey(kPicture);
}
