#pragma once

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"
#include "layout/RectVal.h"

namespace engine {
class Array;
class Dictionary;
class Label;
class MenuItem;
class MenuItemImage;
class ProgressTimer;
class Sprite;
}  // namespace engine

class GameObject;
class PlexaCustomSprite;
class Quest;
class BusinessProduct;

// The kinds of dialog; values without a name build nothing.
enum AlertType : int {
    AlertTypeNone = 0,
    AlertTypeQuestStory = 4,
    AlertTypeQuestDescription = 5,
    AlertTypeConfirmPurchaseProduct = 7,
    AlertTypeConfirm = 8,
    AlertTypeMiniGameOffer = 9,
    AlertTypeNeedMoreCurrency = 10,
    AlertTypeNeedMoreCurrencyAlt = 11,
    AlertTypeStallProducts = 12,
    AlertTypeConfirmRemoval = 14,
    AlertTypeExpansion = 15,
    AlertTypeQuestCompleted = 16,
    AlertTypeLevelUp = 17,
    AlertTypeItemInOtherCity = 18,
    AlertTypeConfirmExpansion = 19,
    AlertTypeOfflineEarnings = 20,
    AlertTypeDailyReward = 21,
    AlertTypeQuickSell = 22,
    AlertTypeMiniGameDownloading = 24,
    AlertTypePlainMessage = 25,
    AlertTypeConfirmExit = 26,
    AlertTypeConfirmConversion = 27,
    AlertTypeConfirmSell = 28,
    AlertTypeSnapshot = 29,
    AlertTypeSettings = 30,
    AlertTypeContactUs = 31,
    AlertTypeCredits = 32,
    AlertTypeInviteFriends = 33,
    AlertTypeWelcome = 34,
    AlertTypeUnlocksAtLevel = 35,
    AlertTypeCityMap = 36,
    AlertTypeBuyCity = 37,
    AlertTypeGoToOtherCity = 38,
    AlertTypeShipInfo = 39,
    AlertTypeBuyShipPart = 40,
};

// Every pop-up dialog: a full-window layer on the HUD. One process-wide queue orders the requests;
// the head is the dialog on screen (game state 5), the rest wait. Closing a dialog builds the next
// entry on the same layer or returns to the circus map. Requesters get no callback: the buttons
// act on the game's singletons directly.
class AlertViewController : public engine::LayerColor {
  public:
    static constexpr int kBackdropTag = 10384;
    static constexpr int kPanelTag = 80000;
    static constexpr int kExpansionPanelTag = 10;
    static constexpr int kCityPurchasePanelTag = 8553;
    static constexpr int kQuickSellPanelTag = 123456;
    static constexpr int kHudPanelDialogTag = 7563;
    static constexpr int kLabelZOrder = 2500;
    static constexpr int kMenuZOrder = 2500;

    static AlertViewController* create();
    AlertViewController();
    ~AlertViewController() override;
    bool init() override;

    // ---- queue and dispatch (AlertViewController.cpp)
    static bool isAlertQueueEmpty();
    static std::size_t alertQueueSize();
    // Drops every waiting request (a new run in the same process).
    static void clearQueue();
    void showAlert(int type, engine::Ref* data);
    void processAlert(int type, engine::Ref* data);
    void checkForAlertsInQueue();
    void alertOkAction();
    void okButtonAction(engine::Ref* sender);
    void cancelButtonAction(engine::Ref* sender);
    void shareButtonAction(engine::Ref* sender);
    void removeAlertFromLayer();
    void updateLoadingImages();
    void createBG();
    // How the HUD's boxes of types 29 to 32 close their request: the requesting layer (tag 7563)
    // goes, and a fresh layer with its backdrop cancels, which clicks and shows the next queued
    // dialog or returns to the circus map.
    static void closeHudPanelRequest();
    void getFreeBanana();
    void startShipTutorial();
    void TempAction(engine::Ref* sender);
    void readDescription(engine::Ref* sender);

    // The placed object the sale confirmation asks about; the layer retains it until the answer.
    void setObjectUnderSale(GameObject* object);

    // The type built on this layer, -1 while it shows nothing; the head's data while it does.
    int getShownType() const { return built ? m_alertType : -1; }
    engine::Ref* getShownData() const;

    // ---- layout kit (AlertViewControllerKit.cpp)
    PlexaCustomSprite* createAlertBG(const std::string& file, int frame, bool deviceScale, bool noScale);
    PlexaCustomSprite* createAlertBGForQuest(const std::string& file, int frame, bool deviceScale,
                                             bool noScale);
    void scaleAccordingToDevice(engine::Node* node, bool flag = false);
    PlexaCustomSprite* createSprite(const std::string& file, int frame);
    PlexaCustomSprite* getPlexaCustomSprite(const std::string& file, int frame);
    engine::Point getCenterPosition(engine::Node* node, float x, float y, const engine::Size& size);
    engine::Point getCenterPositionForPlexaSp(engine::Node* node, int id, int frame);
    engine::Point getCenterPositionForLDcompatibleFrames(engine::Node* node, float x, float y,
                                                         const engine::Size& size);
    engine::Label* createLabel(const std::string& text, const std::string& font, int size,
                               const engine::Size& box, const engine::Color3B& colour,
                               engine::TextHAlignment alignment);
    engine::Label* createLabel(const std::string& text, const std::string& font, int size,
                               const engine::Size& box, const engine::Color3B& colour);
    engine::Label* createLabel(const std::string& text, int size, const std::string& font,
                               const engine::Size& box);
    engine::Label* createLabelForQuestDescription(const std::string& text, const std::string& font, int size,
                                                  const engine::Size& box, const engine::Color3B& colour,
                                                  engine::TextHAlignment alignment);
    engine::Label* showLabel(const std::string& text, engine::Node* node, const engine::Color3B& colour,
                             const RectVal& slot, engine::TextHAlignment alignment, const std::string& font,
                             int size);
    engine::Label* showLabelForQuestDescription(const std::string& text, engine::Node* node,
                                                const engine::Color3B& colour, const RectVal& slot,
                                                engine::TextHAlignment alignment, const std::string& font,
                                                int size, bool flag = false);
    engine::Label* createLabelOnPlexaSp(engine::Node* node, int id, int frame, const std::string& text,
                                        const engine::Color3B& colour, engine::TextHAlignment alignment,
                                        const std::string& font);
    // The font size createLabelOnPlexaSp uses for the slot at the window width.
    static int labelSizeOnPlexaSp(int id, float width);
    engine::Size getLabelSize(int size, const std::string& text, const std::string& font,
                              const engine::Size& box);
    engine::Label* createTextLabel(const std::string& text, const engine::Size& box);
    engine::Node* createStroke(engine::Label* label, float width, const engine::Color3B& colour);
    engine::MenuItemImage* createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                          engine::Ref* target, engine::SEL_MenuHandler selector);
    engine::Sprite* createMenuSprites(const std::string& file);
    void showNumberView(int number, engine::Point point);
    void showLevelNumber(int level);
    static int getNumberOfDigitsInNumber(int n);
    engine::Sprite* showActivityIndicator(engine::Node* node, engine::Point point);
    void startLoadingTextAnimation(float dt = 0);
    void startGroupCharacAnimation(engine::Node* node);
    void startPenguinesAnimation(engine::Node* node);
    void startSmokeAnimation(engine::Node* node);
    void startLumaroAnimation(engine::Node* node);
    void startGruskoAnimation(engine::Node* node);
    void stopAllAnimation(engine::Node* node);
    void startBallonAnimation(engine::Point point, const std::string& file, int delay);
    void callBackFunction(engine::Sprite* sprite);
    void calculateTime(int seconds);
    // The slot's rectangle in its frame of the panel, or nothing (logged) when the frame lacks it.
    std::optional<RectVal> slotRect(engine::Node* panel, int id, int frame);
    static int getLoadingTextCounter();
    static void resetLoadingTextCounter();

    // ---- confirmations, shortfall and messages (AlertViewControllerConfirm.cpp)
    void showConfirmationAlert(engine::Dictionary* data);
    void showMiniGameAlert(engine::Dictionary* data);
    void showMoneyDeficiencyAlert(engine::Dictionary* data);
    void showPromotionAlert(engine::Dictionary* data);
    void showObjectRemovalAlert(engine::Dictionary* data);
    void showDataAlertView(engine::Dictionary* data);
    void showMiniGameAssetDownloadingAlert(engine::Dictionary* data);
    void showDataDisplayAlert(engine::Dictionary* data);
    void okAction(engine::Ref* sender);
    void removeDeficiencyAlert(engine::Ref* sender);
    void confirmFromUserBeforeBuyingItemForCity(engine::Ref* sender);
    // Yes on "GROW THE CIRCUS!": the offered price becomes the cost the switch charges.
    void acceptCityPurchase(engine::Ref* sender);
    void showCircusGrowAlert(int cost, int type, const std::string& cityName);
    void showDeficiencyAlert(int shortfall, int type);
    // The constants of a confirmation's title and text at a window width.
    struct ConfirmationMetrics {
        int titleSize, titleShift, titleWidening, textSize, textShift, textWidening;
    };
    static ConfirmationMetrics confirmationMetrics(float width, int type, const std::string& title);
    static int deficiencyTextSize(float width);
    // Positive effects of the exit, the sale and the ship part; the sale's cancel.
    void exitGame();
    void sellObjectUnderSale();
    void keepObjectUnderSale();
    void buyShipPart(engine::Dictionary* data);
    // A frame-6 button resting on the panel's foot at (x, y).
    engine::MenuItemImage* addFootButton(engine::Node* menu, const std::string& file, float x, float y,
                                         engine::SEL_MenuHandler selector, engine::Ref* userData);

    // ---- city map and city switch (AlertViewControllerCity.cpp)
    void citySwitchingAction(engine::Ref* sender);
    void showUnlockAlertForCity(engine::Ref* city);
    void removeUnlockCityAlert(engine::Ref* sender);
    // The train's run; 1 counts a first arrival in the city.
    void citySwitchAnimation(int firstArrival);
    void switchCity(engine::Ref* sender);
    void showUnlockCityIcon();
    void unlockCityGlowAnimation(engine::Sprite* picture, engine::Sprite* glow);
    // The city button of a city (1 Rome .. 5 New York), or null while the map is not built.
    engine::MenuItem* cityButton(int city) const;
    engine::Node* getCityBackground() const { return cityBackground; }
    int getTappedCity() const { return tappedCity; }

    // ---- builders and handlers of the other dialogs (AlertViewControllerOther.cpp)
    void showQuestStoryAlert(engine::Ref* quest);
    void questDescriptionAlert(engine::Ref* quest);
    void showExpansionAlert(engine::Dictionary* data);
    void questCompletedAlert(engine::Ref* quest);
    void levelUpAlert(engine::Dictionary* data);
    void expansionConfirmed(engine::Dictionary* data);
    void showOfflineEarningsAlert(engine::Dictionary* data);
    void showDailyRewardsAlert(engine::Dictionary* data);
    void showFbFriendsListAlert(engine::Dictionary* data);
    void showWelcomeScreenAlert(engine::Dictionary* data);
    void showUnlockAlertForQuest(engine::Ref* entity);
    void showCitySwitchingAlert(engine::Dictionary* data);
    void showUnlockCityAlert(engine::Ref* city);
    void otherCityObjectAction(engine::Ref* sender);
    void stopFriendListPoll();
    // Types 29 to 32 hand over to the HUD's panels.
    void showHudPanelAlert(int type);

    // ---- quest dialogs (AlertViewControllerQuest.cpp; the completion page and the reward row in
    // AlertViewControllerQuestCompleted.cpp)
    static int questIncome(Quest* quest, const char* key);
    // The quest's own character picture, or the default one.
    static engine::Sprite* questCharacter(Quest* quest);
    void readStoryButton(engine::Ref* sender);
    void removeQuestDescriptionAlert(engine::Ref* sender);
    void questSpeedUpButtonAction(engine::Ref* sender);
    void questDescriptionButtonAction(engine::Ref* sender);
    void designRewardScreen(int frame, int points, int bananas, int tickets, engine::Node* node);
    engine::Label* createLabelForQuestTask(const std::string& text, const std::string& font, int size,
                                           const engine::Size& box, const engine::Color3B& colour,
                                           engine::TextHAlignment alignment);
    engine::Label* showLabelForQuestTask(const std::string& text, engine::Node* node,
                                         const engine::Color3B& colour, const RectVal& slot,
                                         engine::TextHAlignment alignment, const std::string& font, int size);
    engine::Label* showLabelForQuestStoryDescription(const std::string& text, engine::Node* node,
                                                     const engine::Color3B& colour, const RectVal& slot,
                                                     engine::TextHAlignment alignment,
                                                     const std::string& font, int size);
    // The type-16 branches of the OK and Share buttons: pay the quest once, then the level pass.
    void questCompletedOk(engine::Dictionary* payload);
    void questCompletedShare(engine::Dictionary* payload);
    // The quest city of the description built last; its task buttons compare it with the current city.
    static int m_vQuestDescriptionAlertQuestCityID;
    // The first unfinished task among the rows shown, -1 when every shown task is done.
    int firstUnfinishedTask = -1;
    Quest* completedQuest = nullptr;  // retained while the completion page is unpaid

    // ---- level dialogs (AlertViewControllerLevel.cpp)
    void createLevelUprewardScreen(engine::Dictionary* data);
    void showRewardsIcons(float x, engine::Dictionary* data, int amount, const std::string& picture);
    void addUnlockedItemsNew(bool flag, engine::Dictionary* data, engine::Node* node);
    void addUnlockedItems(int frame, engine::Dictionary* data, engine::Node* node);
    // The type-17 branches of the OK and Share buttons.
    void levelUpOk();
    void levelUpShare(engine::Dictionary* payload);
    // What both level-up buttons do before their own steps.
    void levelUpCommon();
    engine::Dictionary* levelUpData = nullptr;  // retained for the dialog's lifetime

    // ---- map expansion (AlertViewControllerExpansion.cpp)
    // The offer's buy buttons (tag 10 tickets, 11 bananas) and the confirmation's Yes.
    void confirmFromUserBeforeBuyingExpansion(engine::Ref* sender);
    void expansionBuyButtonAction(engine::Ref* sender);

    // ---- greetings (AlertViewControllerGreetings.cpp)
    // The daily ladder: a day's reward in tickets, 0 outside days 1 to 5.
    static int dailyRewardForDay(int day);

    // ---- members
    int m_alertType = 0;
    float panelScale = 1;
    float panelScaleCopy = 1;
    float halfWidthScale = 1;
    bool wideWindow = false;
    GameObject* objectUnderSale = nullptr;  // retained
    engine::Array* pictureHolders = nullptr;
    engine::Array* picturePaths = nullptr;
    engine::Array* selectedFriends = nullptr;
    engine::Array* friendPageNodes = nullptr;
    engine::Dictionary* friendList = nullptr;
    bool citySwitchLock = false;
    // City switch and its characters (children of the train).
    engine::Node* train = nullptr;
    engine::Node* clippingScrollLayer = nullptr;
    engine::Sprite* groupSprite = nullptr;
    engine::Sprite* penguinSprite = nullptr;
    engine::Sprite* smokeSprite = nullptr;
    engine::Sprite* seaLionSprite = nullptr;
    engine::Sprite* tigerSprite = nullptr;
    engine::Label* loadingLabel = nullptr;
    // City map nodes the shortfall dialog hides and shows again.
    engine::Node* cityMenu = nullptr;
    engine::Node* backButtonMenu = nullptr;
    engine::MenuItem* newYorkButton = nullptr;
    bool shipCompletion = false;
    int cityTicketCost = 0;
    int cityBananaCost = 0;
    // The price the open "GROW THE CIRCUS!" offers, kept only when it is answered Yes.
    int offeredCityTicketCost = 0;
    int offeredCityBananaCost = 0;

    // ---- stall products (AlertViewControllerStall.cpp) and quick sell (AlertViewControllerQuickSell.cpp)
    void showBusinessAlert(engine::Ref* products);
    PlexaCustomSprite* createBusinessAlertBG(const std::string& file, int frame);
    engine::Node* createIndividualSubtaskDetails(engine::Node* panel, BusinessProduct* product, int index);
    engine::Node* showActivityBusinessForNone(engine::Node* panel, BusinessProduct* product, int index);
    engine::Node* showActivityBusinessForDelivering(engine::Node* panel, BusinessProduct* product, int index);
    void createLockImage(engine::Node* row, int level);
    // A stall row's product picture at centre, or the placeholder with a spinner until it arrives.
    void addProductPicture(engine::Node* row, BusinessProduct* product, engine::Point centre, float scale);
    void addFreeIconWithBusinessAlert(engine::Node* panel);
    static std::string getSellingTimerStringOfBusinessObj(int seconds);
    // " Takes: MM:SS min" (mins above a minute) of a cooking time in milliseconds.
    static std::string cookingTimeText(int milliseconds);
    void updateLabel1(float dt = 0);
    void updateLabel2(float dt = 0);
    void updateLabel3(float dt = 0);
    void updateLabel4(float dt = 0);
    void refreshBusinessGameAlert(bool rebuild);
    void stockbusiness(engine::Ref* sender);
    void purchaseBusinessProduct(engine::Ref* product);
    void quickSell(engine::Ref* sender);
    void showQuickSellAlert(engine::Ref* product);
    void quickSellDone(engine::Ref* sender);
    void removeQuickSellAlert(engine::Ref* sender);
    void freeBananaTapped(engine::Ref* sender);
    void tickSellingCountdown(int row);
    void stopSellingCountdowns();
    // Yes and Cancel of the quick sell: the next entry, or back to the circus map.
    void closeQuickSell();

    // One countdown of the first four selling rows.
    struct SellingCountdown {
        bool running = false;
        engine::Label* remaining = nullptr;
        engine::Label* time = nullptr;
        engine::ProgressTimer* bar = nullptr;
        int secondsLeft = 0;
    };
    static constexpr int kCountdownRows = 4;
    SellingCountdown sellingCountdowns[kCountdownRows];
    int sellingTicketProducts = 0;
    // Set while a countdown rebuilds the stall dialog: the tutorial acts on the first build only.
    bool businessRebuilding = false;

    // The city map: its background, its buttons in city order, the city last tapped.
    engine::Node* cityBackground = nullptr;
    engine::MenuItem* cityButtons[5] = {};
    int tappedCity = 0;

  private:
    // Removes the head entry; answers how many remain.
    static std::size_t popHead();
    // Builds the head entry on this layer after a close, clearing the previous dialog first.
    void showNextEntry();
    // Clears what the previous dialog built: children, timers, actions, picture lists.
    void clearForNextDialog();
    // The root scene no longer holds this layer for its pictures.
    void releasePendingImage();
    void leaveLayer(bool toCircus);
    void playClick();
    bool tutorialRuns() const;
    void removePanel(int tag = kPanelTag);
    void removeSelfWhenWaiting(float dt);

    bool built = false;
    bool waiting = false;

    // ---- the friend invitation (AlertViewControllerFriends.cpp)
  public:
    static constexpr int kFriendsPerPage = 12;
    static constexpr int kFriendsPerRow = 6;
    static constexpr int kMaxSelectedFriends = 2;
    static constexpr int kFriendNodeZOrder = 787654;
    static constexpr const char* kInviteWallMessage =
        "Look out, Europe! The Circus is coming to town, Tembolaria-style! Get your ticket here to the "
        "GREATEST CIRCUS EVER!";
    void UpdateFBFreindList(float dt = 0);
    void addFbChildren();
    void createFbLoadingMenu();
    void deleteFbLoadingMenu();
    void removeFbChildren();
    void reassignPositions();
    void showFBPageNumbers();
    void showFBFriendsNextPage(engine::Ref* sender);
    void selectFriendsFromList(engine::Ref* sender);
    void inviteButtonAction(engine::Ref* sender);
    int getFriendPage() const { return friendPage; }
    int getFriendPageCount() const { return friendPageCount; }
    engine::Label* getFriendPageLabel() const { return friendPageLabel; }
    engine::Node* getFriendLoadingItem() const { return friendLoadingItem; }

  private:
    // Invite's effect: one invitation to each ticked friend, then the dialog closes.
    void postFriendInvitations();
    // The page's nodes go with the panel; nothing may point at them once it closes.
    void forgetFriendPage();
    engine::Array* friendArray() const;

    int friendPage = 1;
    int friendPageCount = 1;
    int friendNextIndex = 0;
    engine::Node* friendLoadingItem = nullptr;
    engine::Node* friendPanel = nullptr;
    engine::Label* friendPageLabel = nullptr;
    engine::Point friendGridOrigin;
    engine::Size friendGridSize;
    engine::Size friendCellSize;
    int friendGap = 0;
    engine::Point friendNextCell;
};
