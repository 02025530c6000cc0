#pragma once

#include <cstdint>
#include <string>

#include "engine/nodes/LayerColor.h"

namespace engine {
class Array;
class Sprite;
class Texture2D;
}  // namespace engine

class ActsEntity;
class Avatar;
class BaseEntity;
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

    // Placement modes of the selected object (PlacementNone below).
    static constexpr int PlacementNew = 1;
    static constexpr int PlacementEdit = 2;

    static BaseGameLayer* getLayer();
    // Drops the instance (quit, and between tests in one process).
    static void destroyInstance();

    // The game clock: epoch milliseconds in 32-bit two's complement, wrapping every 2^32 ms.
    static int getCurrentTimeinMillis();
    // later - earlier on the wrapping clock, exact while the two lie less than 2^31 ms apart.
    static int32_t clockDifference(int32_t later, int32_t earlier);
    // Milliseconds from `earlier` (a start) to `later` (now) on the wrapping clock, read as time
    // that has passed: exact up to 49.7 days less a day; negative only for a start up to a day
    // ahead (the clock was set back). A save's longer absences come from its file's wall time.
    static long long elapsedMillis(int32_t later, int32_t earlier);
    static constexpr long long kClockSetBackMillis = 86400000LL;
    // The 32-bit clock's whole span: an absence this long or longer has ended every timer.
    static constexpr long long kClockSpanMillis = 4294967296LL;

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

    // ---- the selection: the one object being placed (bought in the shop) or edited, for the
    // whole process (BaseGameLayerSelection.cpp)
    static constexpr int PlacementNone = -1;
    static constexpr int kFootprintZ = 1608;
    static constexpr int kTutorialFootprintZ = 1610;
    static constexpr int kSelectedZ = 1609;

    static GameObject* getTempObj() { return tempObj; }
    static bool isNewObjectSelected();
    static bool isEditObjectSelected();
    static bool isPreviousMove_Valid() { return isPreviousMoveValid; }
    // No selection: drops the reference and the footprint, mode PlacementNone.
    static void resetTempObject();
    // (x, y) is the touch point in the layer's node space, or (-1, -1) when there is none.
    void setTempObject(GameObject* object, int mode, float x, float y);
    void createGridBase();
    void updateGridBasePosition();
    // One drag event (node space); true when the selected object took it.
    bool updateGameLayerInput(float currentX, float currentY, float storedX, float storedY);
    void jumpToGrid(int row, int col);
    bool isValidMove(int row, int col) const;
    void writeSession();
    void removeSession();
    void setZorder();
    void respondToRotate();
    void revertToBackUp();

    // ---- buying, saving and removing (BaseGameLayerPurchase.cpp)
    void createGameObject(BaseEntity* record);
    void respondToSave();
    void respondToRemove();
    void updateRemovedObjectStatus();
    void navigateToObject(const std::string& code);
    int isActAvatarWalking();
    int isActAvatarWalking(ActsEntity* record);
    void disableActsAvatar(int index);
    int isAvatarActPlaced(const std::string& code);

    // The catalogue record a placed object holds, or null.
    static BaseEntity* recordOf(GameObject* object);

    static GameObject* tempObj;  // retained while selected
    static int tempObjModeType;
    static engine::Point editTempObjRowCol;
    static bool editTempObjFlipX;
    static bool editTempObjFlipY;
    static bool revertingObject;
    static bool isPreviousMoveValid;
    static engine::Sprite* objGridBaseSprite;  // retained while it exists
    static engine::Texture2D* validFootprintTexture;
    static engine::Texture2D* invalidFootprintTexture;
    static float distenceX;
    static float distenceY;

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
    // The footprint shows the picture of the last validity test.
    static void showFootprintValidity(bool valid);
    // Step two of a commit: the first state, start time and reports of a new purchase; true
    // when a tutorial waits for this act or stall.
    bool commitNewPurchase(GameObject* object, BaseEntity* record, int category);
    void chargePurchase(BaseEntity* record, int category);
};
