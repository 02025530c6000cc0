#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Label;
}

class ShipItemEntity;

// One part's card in the ship screen's list: the city's flag, the label and description, the
// part's picture (a spinner while it is missing) and either the bolt price or a lock.
class ShipItem : public engine::Sprite {
public:
    static ShipItem* create(ShipItemEntity* part, bool locked);
    ShipItem(ShipItemEntity* part, bool locked);
    ~ShipItem() override;

    // Swaps the placeholder of a waiting card for its picture once the files are there.
    void updateLoadingImage();
    engine::Sprite* showActivityIndicator(engine::Node* node, engine::Point point);

    bool isWaiting() const { return waiting; }
    bool isLocked() const { return locked; }
    ShipItemEntity* getPart() const { return part; }
    engine::Sprite* getPicture() const { return picture; }
    engine::Sprite* getFlag() const { return flag; }
    engine::Label* getTitle() const { return title; }
    const std::string& getIconPath() const { return iconPath; }

    // The card picture's file: "_0.png" for a locked card, "_1.png" otherwise.
    std::string picturePath() const;
    // A locked card needs its grey picture; a buyable one its picture and its sketch picture.
    bool picturesPresent() const;

private:
    void build();

    engine::Sprite* picture = nullptr;
    bool waiting = false;
    bool locked = false;
    std::string iconPath;
    ShipItemEntity* part = nullptr;  // retained
    engine::Sprite* flag = nullptr;
    engine::Label* title = nullptr;
};
