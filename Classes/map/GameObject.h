#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class Animate;
class ProgressTimer;
}  // namespace engine

class BaseEntity;

// A placed object of the circus map: its picture is the sprite itself, anchored at its lower-left
// corner on its anchor tile. The subclasses say how it looks, ticks and answers a tap; the base
// holds placement, the mud patch, the bubble, the focus arrow and the income that flies to the HUD.
class GameObject : public engine::Sprite {
  public:
    static constexpr int kBubbleTag = 7564;
    static constexpr int kCollectionBarTag = 1000;
    static constexpr int kOverlayZ = 1607;
    static constexpr int kNewObjectZ = 1609;
    // The animated overlay over a "_3" picture.
    static constexpr int kOverlayChildTag = 7565;

    GameObject(int rows, int cols, const std::string& objectId, const std::string& linkId);
    ~GameObject() override;

    virtual void render() = 0;
    virtual void touchUpdate() = 0;
    // The once-a-second tick (not the engine's per-frame update).
    using engine::Sprite::update;
    virtual void update() = 0;
    virtual int getCatogeryCode() = 0;
    virtual void updateMudPatch();
    virtual int getBalenceConstructionTime() const { return balenceConstructionTime; }

    // ---- identity
    std::string getObjectId() const { return objectId; }
    std::string getLinkId() const { return linkId; }
    int getRows() const { return rows; }
    int getCols() const { return cols; }
    int getRowId() const { return rowId; }
    int getColId() const { return colId; }
    int getObjectState() const { return objectState; }
    void setObjectState(int state) { objectState = state; }
    int GetconstructionDuration() const { return constructionDuration; }
    void SetconstructionDuration(long milliseconds) { constructionDuration = static_cast<int>(milliseconds); }
    engine::Sprite* getMudPatch() const { return mudPatch; }
    std::string getConstructionId() const;
    bool usesFallback() const { return usesFallbackPicture; }
    void setNeedsRender(bool value) { needsRender = value; }
    bool getNeedsRender() const { return needsRender; }

    // ---- placement
    using engine::Sprite::setPosition;
    void setPosition(int row, int col);
    float getObjectPositionX() const;
    float getObjectPositionY() const;
    // How far the picture stands above its tile's box (the footprint and mud patch sit on it).
    float getYOffset() const { return yOffset; }
    void createMudPatch();
    void rotateMudPatch(bool flipped);
    void setMudPatchVisible();
    void setMudPatchInVisible();

    // ---- bubble and focus
    void updateObjectBubble(int bubbleType);
    void setFocus();
    void focusAnimatonDone();
    engine::Sprite* getFocusArrow() const { return focusArrow; }
    // Removing every child also forgets the focus arrow (and the root scene's hold on it).
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // ---- income through tokens
    void coinAnimation();
    void removeProgressBar();
    void selectBubblesForAnimation(int currency);
    void resetBubbleValues();
    void addAnimatedIncome(int currency, int amount, int points);
    void addRecurringIncome(BaseEntity* entity);
    void addConstructionIncome(BaseEntity* entity);
    void showBoltsAnimation(int bolts);
    // A running collection bar pays at once, without tokens (before the game is put away).
    void settleCollectionBar();
    bool isCollectionBarRunning() const { return collectionIndicator != nullptr; }

    // ---- income and charges at once
    void addIncome(int amount, int currency);
    void addIncome(int amount, int currency, bool showLevelUp);
    void addConstructionIncome(BaseEntity* entity, bool showLevelUp);
    int getCurrencyDifference(int amount, int currency) const;
    bool checkForCurrency(int amount, int currency) const;

    // ---- pending income (stalls)
    void updatePendingScores(int amount, int currency);
    bool getPendingStatus() const;
    void addPendingScores();
    int getPendingTickets() const { return pendingTickets; }
    int getPendingBananas() const { return pendingBananas; }
    int getPendingPoints() const { return pendingPoints; }

    // ---- hooks
    void updateQuests(int actionType, const std::string& code);
    void UpdateSpeedUpEvent(const std::string& label, const std::string& kind, int currency, int cost);

    int pointsAmount = 0;
    int ticketsAmount = 0;
    int bananasAmount = 0;

  protected:
    // ---- pictures shared by the subclasses
    // State 1: the construction picture and bubble 5; with a worker, the monkey and the hammer.
    void showConstructionPicture(bool withWorker);
    // The built states; `reverse` plays each animation forward then backward. A stall keeps its
    // place when its atlas lacks the frame, and animates from its "_2" frame list alone.
    void showBuiltPicture(bool reverse, bool stall = false);
    // Ends the hammer of this object's construction.
    void stopConstructionSound();
    // Game-clock milliseconds since `start`, wrap-aware: weeks away still count as passed.
    static long long elapsedSince(int start);
    static int now();

    int rows;
    int cols;
    int rowId = -1;
    int colId = -1;
    int objectState = -1;
    int constructionDuration = -1;
    std::string objectId;
    std::string linkId;
    engine::Sprite* focusArrow = nullptr;  // a child while it lives
    BaseEntity* storeObject = nullptr;     // retained by the subclass that sets it
    float yOffset = 8;
    bool needsRender = false;
    engine::Sprite* mudPatch = nullptr;  // retained
    bool showBananasToken = false;
    bool showTicketsToken = false;
    bool showPointsToken = false;
    bool usesFallbackPicture = false;
    int balenceConstructionTime = 0;
    int pendingTickets = 0;
    int pendingBananas = 0;
    int pendingPoints = 0;

  private:
    void showConstructorPicture();
    bool atlasPresent() const;
    void forgetFocusArrow();
    void popToken(int currency, int amount, const char* picture, int tag, float x, float y);
    void runFrames(engine::Sprite* target, engine::Animate* animate, bool reverse);

    engine::ProgressTimer* collectionIndicator = nullptr;  // retained while the bar runs
};
