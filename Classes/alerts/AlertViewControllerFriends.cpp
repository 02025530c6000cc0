// The friend invitation: pages of twelve friends from the list the Java side writes into the
// cache folder, filled as their pictures arrive, at most two ticked, one invitation each.
#include <cmath>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/nodes/Sprite.h"
#include "layout/PlexaCustomSprite.h"
#include "net/FacebookHandler.h"
#include "net/JavaBridge.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kPanelFile = "Alerts/FBInvite_optim";
constexpr int kPanelFrame = 2;
constexpr const char* kTitleFont = "Fonts/FOO.ttf";
constexpr const char* kTextFont = "Fonts/MyriadPro_Regular.ttf";
constexpr const char* kCellFile = "Alerts/Transparent.png";
constexpr const char* kBoxFile = "Alerts/Small-Box.png";
constexpr const char* kCheckFile = "Alerts/check.png";
// These three tags mark the nodes of the page on show. removeFbChildren detaches nodes tagged from
// kFriendMenuTag to kNameTag, so a new kind of page node needs a tag within 0 to 2.
constexpr int kLoadingTag = 1;
constexpr int kFriendMenuTag = 0;
constexpr int kNameTag = 2;
// The arrows reuse 0 and 1 without a clash: their tags are read from the sender in
// showFBFriendsNextPage, and the arrows are not in friendPageNodes.
constexpr int kRightArrowTag = 0;
constexpr int kLeftArrowTag = 1;
constexpr float kPollSeconds = 2.0f;

// Nothing is put between the cache path and the file name, so the path has to end in its own
// separator; picturePath relies on the same.
std::string friendListPath() { return DeviceHandler::getInstance()->getCachePath() + "FbFriendList.json"; }

std::string picturePath(const std::string& id) {
    return DeviceHandler::getInstance()->getCachePath() + "FBImages/" + id + ".png";
}

std::string friendId(engine::Ref* entry) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(entry);
    return dictionary ? dictionary->stringForKey("id") : std::string();
}

// Compares the text and not the object, since each selected id is a String made anew. Entries of
// another type are skipped, and -1 means not found.
int indexOfId(engine::Array* ids, const std::string& id) {
    for (std::size_t i = 0; i < ids->count(); ++i) {
        auto* entry = dynamic_cast<engine::String*>(ids->objectAtIndex(i));
        if (entry && entry->getString() == id) return static_cast<int>(i);
    }
    return -1;
}

void centreChild(engine::Node* parent, engine::Node* child) {
    const Size size = parent->getContentSize();
    child->setPosition(Point(size.width / 2, size.height / 2));
    parent->addChild(child);
}

// The dialog is drawn at half size 480 wide, where a name at the one-line size came out about 6 px
// high: there the pictures are drawn at 3/4, and the names, larger, take two lines under them in the
// room that frees.
bool halfSize() { return engine::Director::getInstance()->getWinSize().width == 480; }
float pictureScale() { return halfSize() ? 0.75f : 1.0f; }
int nameLines() { return halfSize() ? 2 : 1; }
float nameLargest() { return halfSize() ? 22 : 15; }
float nameLeast() { return halfSize() ? 17 : 12; }
// The height the names' lines take under a row of pictures.
float nameRoom() {
    // "Ag" has both a tall letter and one that hangs below the line, so the probe measures full
    // lines. It is set at the largest size, so names shrunk by friendName fit the same room.
    std::string probe = "Ag";
    for (int i = 1; i < nameLines(); ++i) probe += "\nAg";
    return engine::Label::create(probe, kTextFont, nameLargest())->getTextSize().height;
}
// From one row of pictures to the next: at 480 the names' room comes between them.
float rowStep(const Size& cell, int gap) {
    // With a cell 100 high, a gap of 20 and a names' room of 40, the step is 75 + 40 + 10 = 125 at
    // 480 and 100 + 20 = 120 elsewhere.
    return halfSize() ? cell.height * pictureScale() + nameRoom() + 10 : cell.height + static_cast<float>(gap);
}

// A friend's name at the largest size that holds it on its lines, cut short with "..." where even the
// least size does not.
engine::Label* friendName(const std::string& text, const Size& box) {
    engine::Label* name = engine::Label::create(text, kTextFont, nameLargest(), box, engine::TextHAlignment::Left);
    // Asked again after each change, as it reads the label's present line count. The size drops
    // one point at a time, from 22 to 17 at 480 and from 15 to 12 elsewhere, before any text is
    // cut.
    const auto holds = [&] { return name->getLineCount() <= nameLines(); };
    while (!holds() && name->getFontSize() - 1 >= nameLeast()) name->setFontSize(name->getFontSize() - 1);
    // keep counts bytes of UTF-8, so a cut that lands on a continuation byte moves back to the
    // start of that character: "Zoé" has 4 bytes, keep goes 3, then 2, and the label reads
    // "Zo...". Each pass drops at least one byte, so the loop ends, at worst with the dots alone.
    for (std::size_t keep = text.size(); !holds() && keep > 0;) {
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // whole characters
        name->setString(text.substr(0, keep) + "...");
    }
    return name;
}

// A friend's picture in its box; the selected one also carries the tick in its top-right corner.
engine::Sprite* friendPicture(const std::string& path, bool ticked) {
    engine::Sprite* picture = engine::Sprite::create(path);
    if (ticked) {
        engine::Sprite* check = engine::Sprite::create(kCheckFile);
        const Size size = picture->getContentSize();
        const Size mark = check->getContentSize();
        // Half the mark's size in from each edge sets it flush in the corner: a mark of 20 on a
        // picture of 100 is centred at 90. Its z of 1 keeps it above the box added afterwards.
        check->setPosition(Point(size.width - mark.width / 2, size.height - mark.height / 2));
        picture->addChild(check, 1);
    }
    centreChild(picture, engine::Sprite::create(kBoxFile));
    return picture;
}

}  // namespace

// Null until UpdateFBFreindList has read the list, so callers check it. The array belongs to
// friendList and must not be used after that is released.
engine::Array* AlertViewController::friendArray() const {
    return friendList ? friendList->objectForKeyAs<engine::Array>("data") : nullptr;
}

// Builds the empty dialog and puts a spinner in the first cell; the friends themselves are drawn
// later, from the poll started at the end. friendPageNodes and selectedFriends must exist before
// the call.
void AlertViewController::showFbFriendsListAlert(engine::Dictionary* data) {
    friendPage = 1;
    friendPageCount = 1;
    friendNextIndex = 0;
    m_alertType = AlertTypeInviteFriends;
    // This object holds the list from the last showing and gives it up here. The null matters as
    // well: the poll reads the file only while friendList is null, so a leftover list would be
    // shown again.
    engine::safeRelease(friendList);
    friendList = nullptr;
    friendLoadingItem = nullptr;
    friendPageNodes->removeAllObjects();
    selectedFriends->removeAllObjects();

    const float w = engine::Director::getInstance()->getWinSize().width;
    PlexaCustomSprite* panel = createAlertBG(kPanelFile, kPanelFrame, false, false);
    panel->setTag(kPanelTag);
    friendPanel = panel;
    // Sizes are in the panel's own units, before it is scaled: 960 gives 30, and 480 gives 15 + 10
    // = 25, which the half-size panel shows as 12.5.
    const int textSize = static_cast<int>(w / 32) + (w == 480 ? 10 : 0);
    const Size size = panel->getContentSize();

    const std::string title = data ? data->stringForKey("alertTitle") : std::string();
    const std::string message = data ? data->stringForKey("message") : std::string();
    if (auto slot = slotRect(panel, -1, kPanelFrame))
        showLabel(title, panel, engine::Color3B(255, 255, 0), *slot, engine::TextHAlignment::Center, kTitleFont, 30);
    if (auto slot = slotRect(panel, -3, kPanelFrame))
        showLabel(message, panel, engine::Color3B(255, 255, 255), *slot, engine::TextHAlignment::Center, kTextFont,
                  textSize);
    if (auto grid = slotRect(panel, -4, kPanelFrame)) {
        // Kept in members because reassignPositions starts from them again for each page, after
        // this method has returned.
        friendGridOrigin = Point(static_cast<float>(grid->x), static_cast<float>(grid->y));
        friendGridSize = Size(static_cast<float>(grid->width), static_cast<float>(grid->height));
    }
    if (slotRect(panel, -5, kPanelFrame)) {
        engine::Sprite* line = engine::Sprite::create("Alerts/Line.png");
        line->setPosition(getCenterPositionForPlexaSp(panel, -5, kPanelFrame));
        panel->addChild(line, 2502);
    }

    friendPageLabel = engine::Label::create("1/1", kTextFont, static_cast<float>(textSize));
    if (auto slot = slotRect(panel, -2, kPanelFrame))
        friendPageLabel->setPosition(
            Point(static_cast<float>(slot->x), size.height - 2.0f * static_cast<float>(slot->y)));
    panel->addChild(friendPageLabel, kFriendNodeZOrder);

    // An invisible sprite, created to learn the cell size. It has to come before
    // reassignPositions, which works out the gap and the first cell from friendCellSize.
    engine::Sprite* cell = engine::Sprite::create(kCellFile);
    cell->setVisible(false);
    panel->addChild(cell);
    friendCellSize = cell->getContentSize();

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, kMenuZOrder);
    // Both arrows call the same method, which tells them apart by tag.
    engine::MenuItemImage* right = createMenuItem("Alerts/Arrow.png", "Alerts/Arrow.png", this,
                                                  engine::menuSelector(&AlertViewController::showFBFriendsNextPage));
    right->setTag(kRightArrowTag);
    right->setPosition(Point(size.width - 20, size.height / 2));
    menu->addChild(right);
    engine::MenuItemImage* left = createMenuItem("Alerts/leftArrow.png", "Alerts/leftArrow.png", this,
                                                 engine::menuSelector(&AlertViewController::showFBFriendsNextPage));
    left->setTag(kLeftArrowTag);
    left->setPosition(Point(20, size.height / 2));
    menu->addChild(left);
    addFootButton(menu, "Alerts/Alert_Invite.png", size.width * 2 / 3, 8,
                  engine::menuSelector(&AlertViewController::inviteButtonAction), nullptr);
    addFootButton(menu, "Alerts/close_new.png", size.width / 3, 8,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), nullptr);
    // Everything above is placed in unscaled panel coordinates; this one factor fits the whole to
    // the window, 0.5 at 480 and 1 at 960.
    panel->setScale(w / 960.0f);

    dismissSpinningWheel(0);
    // Must precede createFbLoadingMenu, which puts the spinner at friendNextCell.
    reassignPositions();
    createFbLoadingMenu();
    showFBPageNumbers();
    schedule(engine::scheduleSelector(&AlertViewController::UpdateFBFreindList), kPollSeconds);
}

// Sends friendNextCell back to the first cell. Needed before each page is filled, as addFbChildren
// moves it along with every friend drawn.
void AlertViewController::reassignPositions() {
    // The width the cells leave free, in sevenths and cut to a whole number: 150 left over gives
    // 21.
    friendGap = static_cast<int>((friendGridSize.width - kFriendsPerRow * friendCellSize.width) / 7);
    // At 480 the rows with their two-line names run longer: they start a little higher, toward the line.
    friendNextCell = Point(friendGridOrigin.x + friendCellSize.width, friendGridSize.height * 0.9f + (halfSize() ? 12 : 0));
}

// Puts the spinner in the cell the next friend will take. friendLoadingItem can track one spinner,
// so the previous one must be gone before this is called.
void AlertViewController::createFbLoadingMenu() {
    if (!friendPanel) return;
    engine::Sprite* loading = engine::Sprite::create(kCellFile);
    showActivityIndicator(loading, Point(0, 0));
    centreChild(loading, engine::Sprite::create(kBoxFile));
    loading->setPosition(friendNextCell);
    loading->setScale(pictureScale());
    loading->setTag(kLoadingTag);
    friendLoadingItem = loading;
    // Listed with the page's nodes so that turning the page removes a spinner still waiting.
    friendPageNodes->addObject(loading);
    friendPanel->addChild(loading, kFriendNodeZOrder);
}

// Does nothing when no spinner is up, so callers need not check. The node leaves the panel first
// and the list last: should the list hold the last reference, the pointer stays good for both
// calls.
void AlertViewController::deleteFbLoadingMenu() {
    if (!friendLoadingItem) return;
    engine::Node* loading = friendLoadingItem;
    friendLoadingItem = nullptr;
    loading->removeFromParentAndCleanup(true);
    friendPageNodes->removeObject(loading);
}

// Detaches the nodes while walking the list and empties the list afterwards, so it does not change
// under the loop.
void AlertViewController::removeFbChildren() {
    for (engine::Ref* item : *friendPageNodes) {
        auto* node = dynamic_cast<engine::Node*>(item);
        if (node && node->getTag() >= kFriendMenuTag && node->getTag() <= kNameTag)
            node->removeFromParentAndCleanup(true);
    }
    friendPageNodes->removeAllObjects();
    // The spinner was among the nodes just removed; a pointer left here would make
    // deleteFbLoadingMenu work on a node that is gone.
    friendLoadingItem = nullptr;
}

void AlertViewController::showFBPageNumbers() {
    if (friendPageLabel)
        friendPageLabel->setString(std::to_string(friendPage) + "/" + std::to_string(friendPageCount));
}

// Run by the poll. The list is read once per showing, on the first poll that finds it complete;
// later polls go straight on to drawing friends whose pictures have arrived.
void AlertViewController::UpdateFBFreindList(float) {
    if (!friendList) {
        const std::string path = friendListPath();
        if (!FileManager::getInstance()->isFileExist(path)) return;
        // A file the Java side is still writing does not parse yet: the next poll reads it again.
        friendList = FacebookHandler::readFriendList(path);
        if (!friendList) return;
        engine::Array* friends = friendArray();
        const int count = friends ? static_cast<int>(friends->count()) : 0;
        // Rounds up, so a part-filled last page counts: with twelve to a page, 24 friends make (24
        // + 11) / 12 = 2 pages and 25 make 3.
        friendPageCount = (count + kFriendsPerPage - 1) / kFriendsPerPage;
        showFBPageNumbers();
    }
    addFbChildren();
}

// Draws friends in list order from friendNextIndex and stops at the first one without a picture.
// friendNextIndex and friendNextCell advance together, so the next poll resumes at the same friend
// and cell.
void AlertViewController::addFbChildren() {
    engine::Array* friends = friendArray();
    if (!friends || !friendPanel) return;
    const int count = static_cast<int>(friends->count());
    // Nobody left to wait for on this page: no spinner in an empty cell.
    if (friendNextIndex >= count) deleteFbLoadingMenu();
    FileManager* files = FileManager::getInstance();
    // friendNextIndex counts through the whole list, not the page: page 2 covers 12 to 23, and
    // with 25 friends page 3 holds index 24 alone.
    while (friendNextIndex < friendPage * kFriendsPerPage && friendNextIndex < count) {
        const int index = friendNextIndex;
        auto* entry = dynamic_cast<engine::Dictionary*>(friends->objectAtIndex(static_cast<std::size_t>(index)));
        if (!entry) break;
        const std::string id = entry->stringForKey("id");
        const std::string path = picturePath(id);
        // A picture on its way holds up the rest of the page until the next poll.
        if (!files->isFileExist(path)) break;

        // The spinner stands in the very cell this picture takes; a new one goes into the
        // following cell further down.
        deleteFbLoadingMenu();
        // Two separate pictures, since a node can have one parent. The order in the toggle
        // matters: index 0 is unticked and 1 ticked, as selectFriendsFromList reads them.
        engine::MenuItemSprite* normal = engine::MenuItemSprite::create(friendPicture(path, false), nullptr);
        engine::MenuItemSprite* ticked = engine::MenuItemSprite::create(friendPicture(path, true), nullptr);
        engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
            this, engine::menuSelector(&AlertViewController::selectFriendsFromList), {normal, ticked});
        // The tag is the friend's place in the whole list, by which selectFriendsFromList finds
        // the id. It may exceed the page tags' range because removeFbChildren looks at the menu
        // around the toggle, not at the toggle.
        toggle->setTag(index);
        toggle->setPosition(friendNextCell);
        toggle->setScale(pictureScale());
        // The nodes are rebuilt on each page turn, so a friend chosen earlier gets the tick back
        // from selectedFriends.
        if (indexOfId(selectedFriends, id) >= 0) toggle->setSelectedIndex(1);
        engine::Menu* menu = engine::Menu::create({toggle});
        menu->setPosition(Point(0, 0));
        menu->setTag(kFriendMenuTag);
        friendPanel->addChild(menu, kFriendNodeZOrder);
        friendPageNodes->addObject(menu);

        const Size picture = normal->getContentSize();
        Size nameBox(picture.width + 10, picture.height);
        Point namePlace(friendNextCell.x, friendNextCell.y - friendCellSize.height);
        if (halfSize()) {
            // Under the smaller picture, a little wider than it, its lines right under it: two names
            // side by side keep a clear space between them.
            const float shown = picture.width * pictureScale();
            // For a picture 100 wide, 75 are shown; the box starts 42.5 left of the cell's centre
            // and is 97 wide, so its middle lies 6 to the right. Half the shown width also stands
            // for half the height below, which takes the picture to be square.
            const float left = friendNextCell.x - shown / 2 - 5;
            nameBox = Size(shown + 22, nameRoom());
            // Below the box's frame, which stands a little past the picture.
            namePlace = Point(left + nameBox.width / 2, friendNextCell.y - shown / 2 - 4 - nameBox.height / 2);
        }
        engine::Label* name = friendName(entry->stringForKey("name"), nameBox);
        name->setColor(engine::Color3B(255, 255, 255));
        name->setTag(kNameTag);
        name->setPosition(namePlace);
        friendPanel->addChild(name, kFriendNodeZOrder);
        friendPageNodes->addObject(name);

        friendNextCell.x += static_cast<float>(friendGap) + friendCellSize.width;
        // Tests the place in the whole list, which matches the column because a page starts at a
        // multiple of kFriendsPerPage; that must stay a multiple of kFriendsPerRow.
        if ((index + 1) % kFriendsPerRow == 0) {
            friendNextCell.y -= rowStep(friendCellSize, friendGap);
            friendNextCell.x = friendGridOrigin.x + friendCellSize.width;
        }
        if (index + 1 != friendPage * kFriendsPerPage) {
            if (index + 1 < count) createFbLoadingMenu();
        } else {
            // The page is full, so there is nothing left to poll for until showFBFriendsNextPage
            // schedules it again.
            stopFriendListPoll();
            deleteFbLoadingMenu();
        }
        // Advanced only once the friend is drawn, so leaving the loop early keeps the index on the
        // friend still awaited.
        friendNextIndex = index + 1;
    }
}

// At the first or last page the arrow that leads outward returns before anything is redrawn.
void AlertViewController::showFBFriendsNextPage(engine::Ref* sender) {
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    if (!arrow) return;
    if (arrow->getTag() == kRightArrowTag && friendPage < friendPageCount) {
        ++friendPage;
    } else if (arrow->getTag() == kLeftArrowTag && friendPage >= 2) {
        --friendPage;
    } else {
        return;
    }
    showFBPageNumbers();
    // The order counts: the old nodes and the spinner pointer go first, then the index and cell
    // are reset, and only then is a new spinner placed in the first cell.
    removeFbChildren();
    friendNextIndex = (friendPage - 1) * kFriendsPerPage;
    reassignPositions();
    createFbLoadingMenu();
    // A full page stopped the poll, so it is started again here. The new page is drawn from the
    // poll, even when its pictures are already in the cache.
    schedule(engine::scheduleSelector(&AlertViewController::UpdateFBFreindList), kPollSeconds);
}

// The toggle has already switched when this runs: index 0 means the friend was just unticked, and
// the id is dropped if present.
void AlertViewController::selectFriendsFromList(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    engine::Array* friends = friendArray();
    if (!toggle || !friends || toggle->getTag() < 0 || static_cast<std::size_t>(toggle->getTag()) >= friends->count())
        return;
    const std::string id = friendId(friends->objectAtIndex(static_cast<std::size_t>(toggle->getTag())));
    const int at = indexOfId(selectedFriends, id);
    if (toggle->getSelectedIndex() == 0) {
        if (at >= 0) selectedFriends->removeObjectAtIndex(static_cast<std::size_t>(at));
        return;
    }
    if (selectedFriends->count() >= kMaxSelectedFriends) {
        showToastMessage("Hey, You can select maximum 2 friends.");
        // The tick is already showing, so a friend over the limit has to be switched back by hand
        // to agree with selectedFriends.
        toggle->setSelectedIndex(0);
        return;
    }
    if (at < 0) selectedFriends->addObject(engine::String::create(id));
}

// With nobody chosen, the dialog stays open behind the toast; otherwise okButtonAction takes over.
void AlertViewController::inviteButtonAction(engine::Ref* sender) {
    if (selectedFriends->empty()) {
        showToastMessage("To invite, please select atleast one friend");
        return;
    }
    okButtonAction(sender);
}

// The selection holds ids and not nodes, so it can still be sent after the panel is removed.
void AlertViewController::postFriendInvitations() {
    removePanel();
    engine::log("AlertViewController: inviting %zu friends", selectedFriends->count());
    FacebookHandler* facebook = FacebookHandler::getInstance();
    for (engine::Ref* item : *selectedFriends)
        if (auto* id = dynamic_cast<engine::String*>(item)) facebook->postInviteMessageOnWall(kInviteWallMessage, id->getString());
    // Emptied after sending, so a second call would not invite the same friends again.
    selectedFriends->removeAllObjects();
    stopFriendListPoll();
    forgetFriendPage();
}

// Drops the pointers without detaching any node, so the panel must be removed first. The null
// members make createFbLoadingMenu, addFbChildren and showFBPageNumbers do nothing. friendList is
// kept until the dialog is next shown.
void AlertViewController::forgetFriendPage() {
    friendPageNodes->removeAllObjects();
    friendPanel = nullptr;
    friendPageLabel = nullptr;
    friendLoadingItem = nullptr;
}

// The selector must be the one given to both schedule calls, or the poll would run on.
void AlertViewController::stopFriendListPoll() {
    unschedule(engine::scheduleSelector(&AlertViewController::UpdateFBFreindList));
}
