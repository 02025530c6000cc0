#include "map/GameObject.h"

GameObject* GameObject::create(const std::string& objectId, int categoryCode) {
    auto* object = new GameObject();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->objectId = objectId;
    object->categoryCode = categoryCode;
    object->autorelease();
    return object;
}

GameObject::GameObject() { setAnchorPoint(engine::Point(0, 0)); }
