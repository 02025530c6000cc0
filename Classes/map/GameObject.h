#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// A placed object of the circus map: its picture is the sprite itself, anchored at its lower-left
// corner. The object family fills in the timed states, panels and pictures.
class GameObject : public engine::Sprite {
public:
    static GameObject* create(const std::string& objectId, int categoryCode);
    GameObject();

    virtual int getCatogeryCode() { return categoryCode; }
    virtual std::string getObjectId() { return objectId; }
    // The once-a-second update of the object's state.
    using engine::Sprite::update;
    virtual void update() {}
    // A tap on the object, routed by the map model.
    virtual void touchUpdate() {}

protected:
    std::string objectId;
    int categoryCode = 0;
};
