/*
 * Builds single shop cards and tab faces from hand-filled entities and checks their texts,
 * colours, lock state and pictures. The tests set level, city and wallet through the fixture
 * before they create a card, then read the result back by searching the card's node tree for a
 * label with an exact text. A changed balance is checked on a newly created card, while late
 * picture files are picked up by calling update() on the same card.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "screens/ShopFixture.h"
#include "screens/TkCurrencyItemImageSprite.h"
#include "screens/TkCurrencyItemSprite.h"
#include "screens/TkItemImageSprite.h"
#include "screens/TkStoreCategory.h"

namespace {

// Every label under a node, depth first.
void collectLabels(engine::Node* node, std::vector<engine::Label*>& out) {
    // The node passed in is not tested itself. A label goes into the list before its own
    // descendants, which are searched too.
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
        collectLabels(child, out);
    }
}
// Returns the first label whose whole string matches, or null, which the tests read as "this text
// is not on the card". Visibility is not considered, so a hidden label still matches.
engine::Label* labelWith(engine::Node* node, const std::string& text) {
    std::vector<engine::Label*> labels;
    collectLabels(node, labels);
    for (engine::Label* label : labels)
        if (label->getString() == text) return label;
    return nullptr;
}
// Counts direct children only. The second cast keeps out labels that also pass as sprites, so
// beside a price text the count is the number of icons.
int spritesUnder(engine::Node* node) {
    int n = 0;
    for (engine::Node* child : node->getChildren())
        n +=
            dynamic_cast<engine::Sprite*>(child) != nullptr && dynamic_cast<engine::Label*>(child) == nullptr;
    return n;
}

}  // namespace

class ShopCards : public ShopFixture {};

// The lock rule's six steps.
TEST_F(ShopCards, LockRule) {
    // The rows below are read against level 5 in city 1: an unlock level of 6 locks, 5 does not.
    makeShop(5, 1);
    // A max of 0 means no limit, so 0 placed of 0 stays open, while 2 placed of 2 locks. The row
    // for another city would lock by level (9 over 5) and by count (5 over 1), yet its city and
    // flag keep it open. With city 6 the same flag does not help, and the level locks it.
    const struct {
        const char* name;
        int unlockedAt, nextUnlock, max, placed, city;
        bool elsewhere, locked;
    } cases[] = {
        {"unlocked, no limit", 3, 6, 0, 0, 1, false, false},
        {"limit reached", 3, 6, 2, 2, 1, false, true},
        {"limit not reached", 3, 6, 2, 1, 1, false, false},
        {"level too low", 6, 6, 0, 0, 1, false, true},
        {"no limit at its level", 5, 6, 0, 0, 1, false, false},
        {"never placeable", 9, 9, -1, 0, 1, false, false},
        {"no next unlock", 9, -1, 3, 0, 1, false, false},
        {"other city shown here", 9, 9, 1, 5, 2, true, false},
        {"city 6 is this city", 9, 9, 1, 0, 6, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entity is filled completely before the card is created from it, so the card starts
        // from the row's values.
        ShopEntity* e = ShopEntity::make("x");
        e->unlockedAt = c.unlockedAt;
        e->nextUnlock = c.nextUnlock;
        e->max = c.max;
        e->placed = c.placed;
        e->city = c.city;
        e->visibleElsewhere = c.elsewhere;
        ShopItemSprite* card = ShopItemSprite::create(e);
        EXPECT_EQ(card->isItemLocked(), c.locked);
        EXPECT_EQ(card->getIsLocked(), c.locked);
        EXPECT_EQ(card->getPicture()->getIsLocked(), c.locked);
        EXPECT_EQ(card->getUnlockLevel(), c.nextUnlock);
        // The text names the next unlock level, not the level the item was unlocked at: the "limit
        // reached" row, unlocked at 3, must say "Requires Level 6". An open card must not have the
        // label at all.
        EXPECT_EQ(labelWith(card, "Requires Level " + std::to_string(c.nextUnlock)) != nullptr, c.locked);
        EXPECT_EQ(card->getCostButton()->isVisible(), !c.locked);
    }
}

TEST_F(ShopCards, CollectionTimeTexts) {
    // Whole hours drop the minutes, and 60 and 1 take the singular. Mixed times are neither padded
    // nor singular: 61 is one hour and one minute, giving "1hr:1mins". Zero counts as hours, not
    // minutes.
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{90, "1hr:30mins"}, {60, "1 hour"}, {120, "2 hrs"},   {1, "1 min"},
                 {45, "45 mins"},    {0, "0 hrs"},   {61, "1hr:1mins"}};
    for (const auto& c : cases) EXPECT_EQ(ShopItemSprite::collectionTimeText(c.minutes), c.text) << c.minutes;

    // The function above is static and is tried without a shop; from here the same text must also
    // reach a real card.
    makeShop();
    ShopEntity* e = ShopEntity::make("bell");
    e->incomeType = 0;
    e->collectionTime = 90;
    ShopItemSprite* card = ShopItemSprite::create(e);
    EXPECT_NE(labelWith(card, "1hr:30mins"), nullptr);
}

// The price row: white when the balance covers it, black when not; FREE without an icon; other
// currencies show their amount alone.
TEST_F(ShopCards, CostRowByBalance) {
    makeShop();
    // Cost type 1 is paid from bananas and type 0 from tickets. An exact balance is enough: 50
    // against a cost of 50 is white, while 40 bananas or 49 tickets leave the price black. Types
    // -1 and 2 stay white even with an empty wallet.
    const struct {
        int costType, cost, bananas, tickets;
        const char* text;
        bool white, icon;
    } cases[] = {
        {1, 50, 40, 0, "50", false, true},  {1, 50, 50, 0, "50", true, true},
        {0, 50, 0, 49, "50", false, true},  {0, 50, 0, 50, "50", true, true},
        {-1, 0, 0, 0, "FREE", true, false}, {2, 30, 0, 0, "30", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.costType << " " << c.cost);
        // Tickets come before bananas in this call, the reverse of the row's order. The wallet is
        // set before the card is created, so its price is coloured for this row's balance.
        setWallet(5, 0, 100, c.tickets, c.bananas);
        ShopEntity* e = ShopEntity::make("x");
        e->costType = c.costType;
        e->cost = c.cost;
        ShopItemSprite* card = ShopItemSprite::create(e);
        // The search starts at the cost button, so the same text elsewhere on the card cannot
        // match.
        engine::Label* label = labelWith(card->getCostButton(), c.text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor(), c.white ? engine::Color3B::white() : engine::Color3B::black());
        // The icon, when there is one, shares the label's parent.
        EXPECT_EQ(spritesUnder(label->getParent()) == 1, c.icon);
    }
}

// A card's picture is a spinner until its files are in the cache folder; the tick swaps it in.
TEST_F(ShopCards, SpinnerUntilThePicturesArrive) {
    makeShop();
    ShopEntity* e = ShopEntity::make("late");
    ShopItemSprite* card = ShopItemSprite::create(e);
    EXPECT_FALSE(card->getIsItemImageLoaded());
    EXPECT_TRUE(card->getPicture()->hasSpinner());
    EXPECT_FLOAT_EQ(card->getPicture()->getContentSize().width, 0);
    // A tick without any files must change nothing; only the tick after writePictures may swap the
    // picture in.
    card->update();
    EXPECT_FALSE(card->getIsItemImageLoaded());
    writePictures("late");
    card->update();
    EXPECT_TRUE(card->getIsItemImageLoaded());
    EXPECT_FALSE(card->getPicture()->hasSpinner());
    EXPECT_GT(card->getPicture()->getContentSize().width, 0);

    // A locked card whose grey picture is missing keeps its spinner but counts as loaded.
    ShopEntity* locked = ShopEntity::make("greyless");
    // Both levels lie above the default player level of 5, which locks the card. Its two other
    // pictures are written, so only the grey one is absent.
    locked->unlockedAt = locked->nextUnlock = 9;
    writePictures("greyless", false);
    ShopItemSprite* lockedCard = ShopItemSprite::create(locked);
    EXPECT_TRUE(lockedCard->getIsLocked());
    EXPECT_TRUE(lockedCard->getIsItemImageLoaded());
    EXPECT_TRUE(lockedCard->getPicture()->hasSpinner());
}

TEST_F(ShopCards, SmallWindowScalesPicturesAndUsesArial) {
    // Half the default window each way. The size is set before the card is created, and the
    // picture scale and font are those expected at this size.
    makeShop(5, 1, 480, 320);
    writePictures("small");
    ShopEntity* e = ShopEntity::make("small");
    e->label_ = "Small Lamp";
    ShopItemSprite* card = ShopItemSprite::create(e);
    EXPECT_FLOAT_EQ(card->getPicture()->getScale(), 0.9f);
    ASSERT_NE(labelWith(card, "Small Lamp"), nullptr);
    EXPECT_EQ(labelWith(card, "Small Lamp")->getFontName(), "Arial");
}

// Pack and conversion cards; a conversion the player cannot afford is red and not tappable.
TEST_F(ShopCards, CurrencyCards) {
    makeShop();
    // The price travels through the entity as the string "4.990000" and must be shown as "$ 4.99".
    BananasEntity* pack = addPack(110, 4.99);
    TkCurrencyItemSprite* packCard = TkCurrencyItemSprite::create(pack);
    EXPECT_NE(labelWith(packCard, "$ 4.99"), nullptr);
    EXPECT_NE(labelWith(packCard, "110\nBananas"), nullptr);
    EXPECT_EQ(packCard->getCategoryCode(), "oc29");
    EXPECT_EQ(packCard->getInAppID(), "pack");
    EXPECT_EQ(packCard->getEarningValue(), 110);
    // No picture files are written for the pack, so its spinner must be there.
    EXPECT_TRUE(packCard->getPicture()->getChildByTag(TkCurrencyItemImageSprite::kSpinnerTag) != nullptr);

    CurrencyConversionEntity* conversion = addConversion(300, 120);
    // One banana short of the cost of 120; the exact amount further down must be enough.
    GameScoreDetails::getInstance()->setBananas(119);
    TkCurrencyItemSprite* red = TkCurrencyItemSprite::create(conversion);
    EXPECT_FALSE(red->getIsUserInteractionEnabled());
    ASSERT_NE(labelWith(red, "120"), nullptr);
    EXPECT_EQ(labelWith(red, "120")->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_NE(labelWith(red, "300\nTicket Stubs"), nullptr);
    GameScoreDetails::getInstance()->setBananas(120);
    // A second card is made from the same entity to show the new balance.
    TkCurrencyItemSprite* white = TkCurrencyItemSprite::create(conversion);
    EXPECT_TRUE(white->getIsUserInteractionEnabled());
    EXPECT_EQ(labelWith(white, "120")->getColor(), engine::Color3B::white());
    EXPECT_FLOAT_EQ(white->getItemCost(), 120);
}

// Tab faces: icon at the left, text after it; filters are a face of their own.
TEST_F(ShopCards, StoreCategoryFaces) {
    makeShop();
    TkStoreCategory* stores = TkStoreCategory::create(1, false);
    // The count is asserted first because the next lines index both children: the icon at 0, the
    // text at 1.
    ASSERT_EQ(stores->getChildrenCount(), 2u);
    auto* icon = dynamic_cast<engine::Sprite*>(stores->getChildren()[0]);
    auto* text = dynamic_cast<engine::Sprite*>(stores->getChildren()[1]);
    const float iconWidth = icon->getContentSize().width;
    // Positions are centres. With an icon 40 wide and a text 100 wide they would be 20 and 90, so
    // the text starts where the icon ends. The face must be wider than the two together.
    EXPECT_FLOAT_EQ(icon->getPositionX(), iconWidth / 2);
    EXPECT_FLOAT_EQ(text->getPositionX(), iconWidth + text->getContentSize().width / 2);
    EXPECT_GT(stores->getContentSize().width, iconWidth + text->getContentSize().width);
    EXPECT_EQ(TkStoreCategory::create(0, true)->getChildrenCount(), 1u);
    // Filter -1 has no child to take its size from, yet must still have a width.
    TkStoreCategory* all = TkStoreCategory::create(-1, true);
    EXPECT_EQ(all->getChildrenCount(), 0u);
    EXPECT_GT(all->getContentSize().width, 0);
}
