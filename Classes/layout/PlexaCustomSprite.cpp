/*
 * Ties a scene node to one shared layout sprite from the cache and forwards frame drawing to it.
 * createSpriteForFileName must come before renderFrame, which adds nothing while plexaSprite is
 * null. The node holds one use of its file from binding until it is rebound or destroyed.
 */
#include "layout/PlexaCustomSprite.h"

#include "layout/PlexaSprite.h"
#include "layout/PlexaSpriteCache.h"
#include "layout/SpriteDecoder.h"

PlexaCustomSprite* PlexaCustomSprite::create() {
    return engine::autoreleasedIfInit(new PlexaCustomSprite(), [](PlexaCustomSprite* s) { return s->init(); });
}

PlexaCustomSprite::PlexaCustomSprite(SpriteFileType fileType, SpriteModuleId moduleId, SpriteAnimId animId)
    : fileType_(fileType), moduleId_(moduleId), animId_(animId) {}

PlexaCustomSprite::~PlexaCustomSprite() {
    if (!fileName_.empty()) PlexaSpriteCache::sharedCache()->unloadSpriteFile(fileName_);
    removeAllChildrenWithCleanup(true);
}

void PlexaCustomSprite::createSpriteForFileName(const std::string& name, int frame) {
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    // A second binding gives back the first file's use, so the cache can let it go.
    const std::string previous = plexaSprite ? fileName_ : std::string();
    fileName_ = name;
    plexaSprite = PlexaSpriteCache::sharedCache()->loadSpriteForFileName(name);
    // The new use is taken before the old one is given back, so binding the same name again moves
    // the count from 1 to 2 to 1 and the layout isn't decoded anew.
    if (!previous.empty()) PlexaSpriteCache::sharedCache()->unloadSpriteFile(previous);
    const SpriteDecoder* decoder = plexaSprite->getDecoder();
    setContentSize(engine::Size(static_cast<float>(decoder->getFrameWidth(frame)),
                                static_cast<float>(decoder->getFrameHeight(frame))));
}

void PlexaCustomSprite::renderFrame(int frame) {
    if (plexaSprite) plexaSprite->drawFrame(this, frame, 0, 0);
}
