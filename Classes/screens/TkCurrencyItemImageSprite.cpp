#include "screens/TkCurrencyItemImageSprite.h"

#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "shell/DeviceHandler.h"

TkCurrencyItemImageSprite* TkCurrencyItemImageSprite::create() {
    auto* sprite = new TkCurrencyItemImageSprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

engine::Sprite* TkCurrencyItemImageSprite::addSpinner(engine::Node* node, const engine::Point& point) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Alerts/ActivityIndicator.plist",
                                                                     "Alerts/ActivityIndicator.png");
    engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName("ActivityIndicator_1.png");
    const engine::Size size = spinner->getContentSize();
    // The position is the sprite's centre, hence the half size: a 40 by 40 frame at (0, 0) is
    // centred on (20, 20).
    spinner->setPosition(engine::Point(point.x + size.width / 2, point.y + size.height / 2));
    // Without a node the spinner comes back with no parent, for the caller to add.
    if (node) node->addChild(spinner, kSpinnerTag, kSpinnerTag);
    return spinner;
}

bool TkCurrencyItemImageSprite::setImageWithName(const std::string& name) {
    const std::string path = DeviceHandler::getInstance()->getCachePath() + "Images/" + name;
    engine::Texture2D* texture = engine::FileUtils::getInstance()->isFileExist(path)
                                     ? engine::TextureCache::getInstance()->addImage(path)
                                     : nullptr;
    if (texture) {
        initWithTexture(texture);
        setScale(0.8f);
        return true;
    }
    init();
    addSpinner(this, engine::Point(0, 0));
    return false;
}
