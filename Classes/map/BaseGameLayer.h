#pragma once

#include <cstdint>

#include "engine/nodes/LayerColor.h"

namespace engine {
class Array;
class Sprite;
}  // namespace engine

class Avatar;
class GameObject;
class MapLayer;

// The scene node of the circus map: everything drawn on the map is its child, and the whole layer
// is moved and scaled to pan and zoom. One instance for the whole run.
class BaseGameLayer : public engine::LayerColor {
public:
    static constexpr int kMaxAvatars = 10;
    static constexpr int kTutorialMaskTag = 6543;
    static constexpr int kShipTag = 9283;
    static constexpr int kMonkeyTag = 9893;

    // Placement modes of the selected object.
    static constexpr int PlacementNew = 1;
    static constexpr int PlacementEdit = 2;

    static BaseGameLayer* getLayer();
    // Drops the instance (quit, and between tests in one process).
    static void destroyInstance();

    // The game clock: epoch milliseconds in 32-bit two's complement, wrapping every 2^32 ms.
    static int getCurrentTimeinMillis();
    // later - earlier on the wrapping clock, exact while the two lie less than 2^31 ms apart.
    static int32_t clockDifference(int32_t later, int32_t earlier);

    float getScaleFactor() const { return scaleFactor; }

    void processSetPosition(float x, float y, bool animated);
    void setPosition(const engine::Point& p) override;
    void setPosition(float x, float y);
    // One pinch step for two finger positions in view coordinates.
    void zoomLayer(const engine::Point& a, const engine::Point& b);

    // The map's share of the one-second game tick.
    using engine::LayerColor::update;
    void update();
    void loadBG();
    // Removes the ground so that the next tick makes it again.
    void dropGroundSprite();
    void trainMovementController();
    bool isTouchConsumedFlag() const { return touchConsumedFlag; }
    void setTouchConsumedFlag(bool value) { touchConsumedFlag = value; }
    bool init() override;

    // First showing of the map, the background and the ship.
    void render();
    void loadBackgroundImages();
    void displayShipObject();
    void centreOnTent(float screenWidth, float screenHeight);
    // The base name of the ten background pieces before the cache folder is put in front.
    static const char* backgroundBaseName(int cityId, int level);

    // The selected object (placing a new one or editing a placed one).
    bool isNewObjectSelected() const;
    bool isEditObjectSelected() const;
    bool isPreviousMove_Valid() const;
    void revertToBackUp();
    void respondToSave();
    void respondToRemove();
    void setTempObject(GameObject* object, int mode, float row, float column);
    GameObject* getTempObj() const { return tempObject; }
    void jumpToGrid(int row, int col);
    bool updateGameLayerInput(float x, float y, float prevX, float prevY);

    // Engine callbacks.
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override;

    // Touch state shared by the gesture handling (one instance, so file-wide in effect).
    static bool isDragEvent();
    static bool isZoomInput();
    static double getZoomDistance();
    static engine::Touch* getPrevTouch();
    // Set while the selected object takes a drag; cleared when a touch ends.
    static bool objectSelected;

    MapLayer* mapLayer = nullptr;
    float scaleFactor = 0.4f;
    float maxScaleFactor = 1.0f;
    float minScaleFactor = 0.4f;
    float zoomStep = 0.02f;
    int trainTapCount = 0;
    Avatar* avatars[kMaxAvatars] = {};
    int avatarCount = 0;
    int avatarDescriptorCount = 0;
    engine::Sprite* groundSprite = nullptr;  // retained, also a child
    int tutorialPurchasePoints = 0;
    engine::Node* objectCreationView = nullptr;
    engine::Array* backgroundPieces = nullptr;
    bool touchConsumedFlag = false;

protected:
    BaseGameLayer();
    ~BaseGameLayer() override;

private:
    bool tutorialRuns() const;

    GameObject* tempObject = nullptr;  // retained
    int placementMode = 0;
};
