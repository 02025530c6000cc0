// The pictures of a placed object, from the files already in the cache folder's "Images" (the
// construction, worker and mud-patch art from the package). Nothing is downloaded here: a later
// render picks up files that arrived meanwhile.
#include <unistd.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/GameObject.h"
#include "map/MapHost.h"
#include "map/WorkerAnimation.h"
#include "shell/DeviceHandler.h"

using namespace engine;

namespace {
// Seconds each frame stays up: a list of five names gives four frames after the first is dropped,
// so one pass takes 0.8 seconds.
constexpr float kFrameSeconds = 0.2f;

std::string images() { return DeviceHandler::getInstance()->getCachePath() + "Images/"; }

// Asks for read permission, so a file that is there but cannot be read counts as absent.
bool exists(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

// The frame names of a frame list in file order, its frames added to the cache; empty when the
// list is missing or has no "frames" dictionary.
std::vector<std::string> readFrameList(const std::string& plist) {
    // A missing list, one without "frames" and one the cache refuses end the same way, as an empty
    // vector, so callers test only the names.
    Dictionary* list = PropertyList::dictionaryWithContentsOfFile(plist);
    if (!list || !list->objectForKeyAs<Dictionary>("frames")) return {};
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (!cache->addSpriteFramesWithFile(plist)) return {};
    return cache->frameNamesForFile(plist);
}

// The frames of the list from the second on, as one animation; null with fewer than two.
Animate* animationFromSecond(const std::vector<std::string>& names) {
    std::vector<SpriteFrame*> frames;
    // Index 0 is left out because that frame serves as the still picture. A name the cache does
    // not know is skipped, so three names with one unknown among the last two still animate, with
    // a single frame.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(names[i]))
            frames.push_back(frame);
    if (frames.empty()) return nullptr;
    return Animate::create(Animation::createWithSpriteFrames(frames, kFrameSeconds));
}
}  // namespace

// Both halves must be there, since the frame list is of no use without its texture. An empty
// linkId is turned away first, or the test would look for a file named just "_object_sprite".
bool GameObject::atlasPresent() const {
    if (linkId.empty()) return false;
    const std::string base = images() + linkId + "_object_sprite";
    return exists(base + ".plist") && exists(base + ".png");
}

// Tries the linked atlas, then the object's own "_2" list, then the plain "_1" picture. The first
// two return as soon as they have a frame; the last is reached when they are absent or lack it.
void GameObject::showConstructorPicture() {
    const std::string dir = images();
    const std::string plain = dir + objectId + "_1.png";
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    bool fallback = false;
    if (atlasPresent()) {
        cache->addSpriteFramesWithFile(dir + linkId + "_object_sprite.plist");
        if (SpriteFrame* frame = cache->spriteFrameByName(objectId + "_2.png")) {
            setDisplayFrame(frame);
            return;
        }
        // The atlas is there but has no "_2" frame for this object, which is a different case from
        // having no atlas.
        fallback = true;
    } else if (exists(dir + objectId + "_2.plist") && exists(dir + objectId + "_2.png")) {
        const std::vector<std::string> names = readFrameList(dir + objectId + "_2.plist");
        if (!names.empty()) {
            SpriteFrame* second = names.size() >= 2 ? cache->spriteFrameByName(names[1]) : nullptr;
            if (second) {
                setDisplayFrame(second);
                return;
            }
            fallback = true;
        }
    }
    // Once raised, the flag makes showBuiltPicture pass over the atlas and look at the object's
    // own files. Having neither atlas nor list leaves it as it was, and so does a list that reads
    // as empty.
    if (fallback) usesFallbackPicture = true;
    if (!exists(plain)) return;
    if (Texture2D* texture = TextureCache::getInstance()->addImage(plain)) {
        setTexture(texture);
        const Size s = texture->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    }
}

// Uses the con_ picture of getConstructionId, puts the object on its tile and shows bubble 5. If
// the texture does not load, the earlier picture stays and the remaining steps still run.
void GameObject::showConstructionPicture(bool withWorker) {
    const std::string file = "ConstructionImages/con_" + getConstructionId() + ".png";
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) {
        setTexture(texture);
        const Size s = texture->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    }
    setPosition(rowId, colId);
    updateObjectBubble(5);
    // A call without a worker ends here, so it neither adds a monkey nor starts the hammer sound.
    if (!withWorker) return;

    const Size size = getContentSize();
    Sprite* worker = WorkerAnimation::createWorker();
    // The worker becomes a child, so its place is counted from this object's own corner: on a 100
    // by 80 picture it goes to (50, 40).
    worker->setPosition(Point(size.width / 2, size.height / 2));
    addChild(worker);
    if (Animate* animate = WorkerAnimation::createAnimate())
        worker->runAction(RepeatForever::create(animate));

    MapHost& host = MapHost::get();
    // The sound's id is kept in the host, where stopConstructionSound reads it back to end the
    // hammer.
    host.setConstructionMusicID(host.playEffect("Hammer_FX_01.mp3"));
}

void GameObject::stopConstructionSound() {
    MapHost& host = MapHost::get();
    host.stopEffect(host.getConstructionMusicID());
}

// Loops the animation on the target without end. A null animation, which animationFromSecond gives
// when no frame was found, leaves the target's still picture alone.
void GameObject::runFrames(Sprite* target, Animate* animate, bool reverse) {
    if (!animate) return;
    if (!reverse) {
        target->runAction(RepeatForever::create(animate));
        return;
    }
    // Forward and back are joined in one sequence before the repeat, so four frames of 0.2 seconds
    // loop every 1.6 seconds and the last frame leads back without a jump.
    Animate* back = animate->reverse();
    target->runAction(RepeatForever::create(Sequence::create(animate, back)));
}

// Takes the first source that fits: the linked atlas, the "_3" picture with its animated overlay,
// the "_2" frame list, then the still "_1" picture. Where nothing fits, the picture stays and only
// the tile position is set again.
void GameObject::showBuiltPicture(bool reverse, bool stall) {
    // A render can come again while the last animation still loops on this sprite; without the
    // stop, the old loop would go on changing frames over the new picture.
    stopAllActions();
    const std::string dir = images();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();

    if (atlasPresent() && !usesFallbackPicture) {
        cache->addSpriteFramesWithFile(dir + linkId + "_object_sprite.plist");
        SpriteFrame* frame = cache->spriteFrameByName(objectId + "_2.png");
        if (frame) setDisplayFrame(frame);
        // This return skips the setPosition at the end, which is how a stall keeps its place.
        // Another object without the frame keeps its picture but is still put on its tile.
        if (!frame && stall) return;
    } else if (exists(dir + objectId + "_3.png") && exists(dir + objectId + "_3_1.plist") &&
               exists(dir + objectId + "_3_1.png")) {
        logDebug("Animation using _3 images of object %s", objectId.c_str());
        // The earlier overlay goes with its animation; the rest (a collection bar just started
        // among them) is taken off without cleanup and still pays.
        removeChildByTag(kOverlayChildTag, true);
        removeAllChildrenWithCleanup(false);
        if (Texture2D* texture = TextureCache::getInstance()->addImage(dir + objectId + "_3.png")) {
            setTexture(texture);
            const Size s = texture->getContentSize();
            setTextureRect(Rect(0, 0, s.width, s.height));
        }
        setPosition(rowId, colId);
        const std::vector<std::string> names = readFrameList(dir + objectId + "_3_1.plist");
        SpriteFrame* first = names.empty() ? nullptr : cache->spriteFrameByName(names[0]);
        // Without a first frame the "_3" picture stands alone, already placed on its tile by the
        // call above.
        if (!first) return;
        Sprite* overlay = Sprite::createWithSpriteFrame(first);
        const Size os = overlay->getContentSize();
        // Half of the overlay's own size, not of the object's: an overlay of 60 by 40 goes to (30,
        // 20).
        overlay->setPosition(Point(os.width / 2, os.height / 2));
        addChild(overlay, 0, kOverlayChildTag);
        runFrames(overlay, animationFromSecond(names), reverse);
        return;
    } else if (exists(dir + objectId + "_2.plist") && (stall || exists(dir + objectId + "_2.png"))) {
        const std::vector<std::string> names = readFrameList(dir + objectId + "_2.plist");
        // The first frame of the animation now, so the object stands on its tile at its size.
        if (names.size() >= 2)
            if (SpriteFrame* second = cache->spriteFrameByName(names[1])) setDisplayFrame(second);
        // With fewer than two names the animation is null, so the object keeps the picture it had
        // and stands still.
        runFrames(this, animationFromSecond(names), reverse);
    } else if (exists(dir + objectId + "_1.png")) {
        if (Texture2D* texture = TextureCache::getInstance()->addImage(dir + objectId + "_1.png")) {
            setTexture(texture);
            const Size s = texture->getContentSize();
            setTextureRect(Rect(0, 0, s.width, s.height));
        }
    }
    setPosition(rowId, colId);
}
