/*
 * Builds an autoreleased scene sized to the director's window; ignoreAnchor_ is set so its centred
 * anchor point does not shift its placement.
 */
#include "engine/nodes/Scene.h"

#include "engine/app/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scene::Scene() {
    ignoreAnchor_ = true;
    anchorPoint_ = Point(0.5f, 0.5f);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
