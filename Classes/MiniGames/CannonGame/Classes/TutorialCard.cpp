#include "MiniGames/CannonGame/Classes/TutorialCard.h"

#include <algorithm>

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"

TutorialCard* TutorialCard::create(GameWorld* world, int card) {
    auto* layer = new TutorialCard(world);
    layer->init();
    layer->build(card);
    layer->autorelease();
    return layer;
}

void TutorialCard::build(int card) {
    miniGameTrace("TutorialCard", "build");
    const engine::Size win = minigame::winSize();
    const float w = win.width, h = win.height;
    const bool first = card != 2;
    engine::Sprite* picture =
        engine::Sprite::create(first ? "Cannon_images/cannongame_tutorial_1.png" : "Cannon_images/cannongame_tutorial_2.png");
    picture->setPosition(w / 2, h / 2);
    const engine::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) {
        picture->setScaleX(w / size.width);
        picture->setScaleY(h / size.height);
    }
    addChild(picture);
    engine::Label* text = engine::Label::create(first ? "Pop balloons to earn points and\n put on a great show!"
                                                      : "Bounce high enough and get your picture \n taken to earn extra points!",
                                                "Cannon_images/Font/Fontin-Bold.ttf", 40);
    // The 1024 and 1280 points are in a picture of the window's size; with the 960 picture we ship
    // they stand right of its middle, so there the point made for that picture serves.
    const bool windowSizedPicture = size.width == w;
    if (w == 480) text->setPosition(w, 2 * h - 55);
    else if (w == 1024 && windowSizedPicture) text->setPosition(w / 2, h);
    else if (w == 1280 && windowSizedPicture) text->setPosition(0.4f * w, 0.71f * h);
    else if (w == 1024 || w == 1280) text->setPosition(size.width / 2, size.height + 25);
    else text->setPosition(w / 2, h + 25);
    // The points were made for a picture of each window's size; one picture serves them all here,
    // so keep the text's box on the card (at 960 the top line stood above the window).
    const engine::Size box = text->getContentSize();
    if (size.width > 0 && size.height > 0) {
        constexpr float kMargin = 12;
        const engine::Point at = text->getPosition();
        const float halfW = box.width / 2 + kMargin, halfH = box.height / 2 + kMargin;
        const float x = halfW * 2 >= size.width ? size.width / 2 : std::clamp(at.x, halfW, size.width - halfW);
        const float y = halfH * 2 >= size.height ? size.height / 2 : std::clamp(at.y, halfH, size.height - halfH);
        text->setPosition(x, y);
    }
    picture->addChild(text, 2);
    // Ahead of the menus below.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(engine::Menu::kHandlerPriority - 1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool TutorialCard::ccTouchBegan(engine::Touch*, engine::Event*) {
    miniGameTrace("TutorialCard", "ccTouchBegan");
    if (world) world->dismissTutorial();
    return true;
}
