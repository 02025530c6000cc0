/*
 * Renders the game off screen by visiting its nodes between `begin` and `end` of a render texture,
 * then writes the result to the cache folder.
 */
#include "screens/OpenGLSnapshot.h"

#include "engine/base/Log.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "map/BaseGameLayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"

bool OpenGLSnapshot::Snapshot(std::string name, unsigned width, unsigned height, unsigned) {
    using engine::RenderTexture;
    RenderTexture* picture = RenderTexture::create(static_cast<int>(width), static_cast<int>(height),
                                                   RenderTexture::PixelFormat::Rgb888);
    if (!picture) {
        engine::log("snapshot: no picture of %ux%u can be made", width, height);
        return false;
    }
    picture->setPosition(static_cast<float>(width), static_cast<float>(height));
    picture->begin();
    // The map goes first, so the scene is drawn over it. Either may be absent and is then skipped.
    if (BaseGameLayer* map = BaseGameLayer::getLayer()) map->visit();
    if (engine::Scene* scene = GameController::getInstance()->getGameScene()) scene->visit();
    picture->end();
    // Joined without a separator, so the cache path must bring its own.
    std::string path = DeviceHandler::getInstance()->getCachePath() + name;
    bool saved = picture->saveToFile(path);
    if (!saved) engine::log("snapshot: %s not written", path.c_str());
    return saved;
}
