/*
 * Checks how map objects choose their picture, place themselves on the tile grid, and show
 * bubbles, arrows and income. Each test builds an object, usually hands it to place(), calls its
 * methods and steps frames by hand. Results are read from the object's own nodes, from the model's
 * token list and from the host, which records scores, sounds and focus. Many steps depend on
 * order: art files must exist before the constructor runs, and tokens appear only after enough
 * frames have been stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "TestEntities.h"
#include "engine/menus/Menu.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/DecorGameObject.h"
#include "map/FunGameObject.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

// Adds short ways to build a decor object and to name the texture a sprite should show.
class GameObjectTest : public ObjectFixture {
  protected:
    // Returns a new object that is not yet on the map. The tests either pass it to place() or call
    // release() on it themselves.
    DecorGameObject* decor(int rows, int cols, const std::string& id, const std::string& link = "") {
        return new DecorGameObject(rows, cols, id, link);
    }
    // Goes through the shared texture cache, so a test can compare the returned pointer with the
    // sprite's texture instead of comparing pixels.
    Texture2D* texture(const std::string& name) {
        return TextureCache::getInstance()->addImage(images(name));
    }
};

// The patch size follows rows plus columns, 32 wide and 16 high for each: 1x3 counts as 2x3, so 5
// * 32 = 160 by 5 * 16 = 80. The construction id and the lift depend on the rows alone, which is
// why 2x5 still gives "2_2" and 8.
TEST_F(GameObjectTest, ConstructionIdMudPatchAndLiftFollowTheRows) {
    struct Case {
        int rows, cols;
        const char* construction;
        Size mud;
        float lift;
    };
    // The patch is the frame mudpatch_R_C, a single row or column counted as two.
    const Case cases[] = {{1, 1, "2_2", {128, 64}, 8},   {1, 3, "2_2", {160, 80}, 8},
                          {2, 5, "2_2", {224, 112}, 8},  {3, 3, "3_3", {192, 96}, 16},
                          {4, 4, "4_4", {256, 128}, 32}, {8, 8, "7_7", {512, 256}, 32}};
    for (const Case& c : cases) {
        DecorGameObject* object = place(decor(c.rows, c.cols, "o300"), 10, 12);
        // The state is set before the position because setPosition reads it: PositionTable gets a
        // different height for state 1 than for state 2.
        object->setObjectState(2);
        object->setPosition(10, 12);
        EXPECT_EQ(object->getConstructionId(), c.construction) << c.rows;
        object->createMudPatch();
        ASSERT_NE(object->getMudPatch(), nullptr) << c.rows << "x" << c.cols;
        EXPECT_EQ(object->getMudPatch()->getContentSize(), c.mud) << c.rows << "x" << c.cols;
        if (c.rows == 1 && c.cols == 1) {
            // Centred under the (empty, 0 wide) object, on its tile's base.
            object->updateMudPatch();
            const Point tile = model()->getXY(10, 12);
            // Half a tile (32) to the tile's middle, then back by half the 128 wide patch (64),
            // centres the patch on the tile.
            EXPECT_EQ(object->getMudPatch()->getPosition(), Point(tile.x + 32 - 64, tile.y - 16));
            object->rotateMudPatch(true);
            EXPECT_TRUE(object->getMudPatch()->isFlipX());
            object->setMudPatchInVisible();
            EXPECT_FALSE(object->getMudPatch()->isVisible());
        }
        // The lift shows in the built position of an object being placed.
        view()->setTempObject(object, BaseGameLayer::PlacementNew, 0, 0);
        // Placed a second time because the lift is worked out inside setPosition; making the
        // object the view's temporary one does not move it by itself.
        object->setPosition(10, 12);
        EXPECT_FLOAT_EQ(object->getPositionY(), std::trunc(model()->getXY(10, 12).y + c.lift)) << c.rows;
        // Lets go of the object so that the next case does not start with this one still being
        // placed.
        view()->setTempObject(nullptr, 0, 0, 0);
    }
}

// The position depends on the art, the state and the id. The odd frame width of 101 is deliberate:
// its half, 50.5, leaves a fraction in x, so the rows that truncate can be told from the row that
// keeps it.
TEST_F(GameObjectTest, PositionTable) {
    // An atlas "pack" holds the frames of o300 and o445, 101 wide.
    ASSERT_TRUE(
        objectart::writeFrameList(images("pack_object_sprite"), {"o300_2.png", "o445_2.png"}, 101, 80));
    const Point tile = model()->getXY(10, 12);
    // Left edge of a 101 wide picture centred on the tile: half a tile to the right, half a
    // picture back.
    const float x = tile.x - 50.5f + 32;
    struct Case {
        const char* id;
        const char* link;
        int state;
        Point expected;
    };
    // For "o445" the 32 is taken off after truncating. In state 1 only y is truncated and x keeps
    // its half.
    const Case cases[] = {
        {"o300", "pack", 2, {std::trunc(x), std::trunc(tile.y + 8)}},       // atlas: lifted, truncated
        {"o300", "pack", 1, {x, std::trunc(tile.y)}},                       // under construction: no lift
        {"o445", "pack", 2, {std::trunc(x), std::trunc(tile.y + 8) - 32}},  // "o445" stands 32 lower
        {"o300", "", 2, {tile.x + 32, tile.y}},                             // no atlas, no lift (0 wide)
    };
    for (const Case& c : cases) {
        // Starts at -1, -1, off the grid, so the position checked below comes from the setPosition
        // call alone.
        DecorGameObject* object = place(decor(2, 2, c.id, c.link), -1, -1);
        object->setObjectState(c.state);
        object->setPosition(10, 12);
        EXPECT_EQ(object->getPosition(), c.expected) << c.id << " " << c.link << " " << c.state;
        EXPECT_EQ(object->getRowId(), 10);
        EXPECT_FLOAT_EQ(object->getObjectPositionY(), tile.y + 8);  // always lifted, not truncated
    }
    // Off the grid the sprite stays where it is, and reports its own position.
    DecorGameObject* loose = place(decor(2, 2, "o300"), -1, -1);
    // The qualified call sets the raw sprite position in map units; the object's own setPosition
    // takes a row and a column.
    loose->Sprite::setPosition(Point(123.5f, 456));
    loose->setPosition(-1, -1);
    // Row 40 is past the last row, 39. The sprite does not move, yet the row is still stored, as
    // getRowId shows.
    loose->setPosition(40, 3);
    EXPECT_EQ(loose->getPosition(), Point(123.5f, 456));
    EXPECT_EQ(loose->getRowId(), 40);
    loose->setPosition(-1, -1);
    EXPECT_FLOAT_EQ(loose->getObjectPositionX(), 123.5f);
    EXPECT_FLOAT_EQ(loose->getObjectPositionY(), 456);
}

// What the constructor shows and what a render of the built object shows, by the files present.
TEST_F(GameObjectTest, ArtMatrix) {
    // One row of the matrix: the files to write, the link to construct with, and what must show
    // first after construction and then after rendering in state 2.
    struct Case {
        const char* name;
        std::function<void()> files;
        const char* link;
        const char* constructed;  // texture file, or "" for none
        // Tells which frame shows: the frames are 100 wide and lie side by side, so the second one
        // starts at 100 and the third at 200.
        float constructedX;       // texture rect origin
        bool fallback;
        const char* built;
        std::vector<float> builtXs;  // rect origins every 0.2 s once built
        bool overlay;
    };
    auto one = [this](const char* name) { ASSERT_TRUE(objectart::writePicture(images(name), 90, 70)); };
    // Writes one sheet named after base with the frames base_1.png to base_n.png, in that order.
    auto list = [this](const char* base, int n) {
        std::vector<std::string> frames;
        for (int i = 1; i <= n; ++i) frames.push_back(std::string(base) + "_" + std::to_string(i) + ".png");
        ASSERT_TRUE(objectart::writeFrameList(images(base), frames, 100, 80));
    };
    // A "_2" sheet is used only from two frames up, and its first frame is skipped: two frames
    // give a steady 100, three alternate between 100 and 200. With a single frame the object falls
    // back to "_1". An atlas counts only if it holds the object's own "_2" frame.
    const std::vector<Case> cases = {
        {"atlas with the frame",
         [&] {
             // "o1_2.png" comes second in the atlas, so a rect origin of 100 proves that frame was
             // found by name and not just the first one taken. The "o1_1.png" beside it must be
             // ignored.
             ASSERT_TRUE(
                 objectart::writeFrameList(images("lk_object_sprite"), {"o1_x.png", "o1_2.png"}, 100, 80));
             one("o1_1.png");
         },
         "lk",
         "lk_object_sprite.png",
         100,
         false,
         "lk_object_sprite.png",
         {100, 100},
         false},
        {"atlas without the frame",
         [&] {
             ASSERT_TRUE(objectart::writeFrameList(images("lk_object_sprite"), {"o1_x.png"}, 100, 80));
             one("o1_1.png");
         },
         "lk",
         "o1_1.png",
         0,
         true,
         "o1_1.png",
         {0, 0},
         false},
        {"_2 of one frame",
         [&] {
             list("o1_2", 1);
             one("o1_1.png");
         },
         "",
         "o1_1.png",
         0,
         true,
         "o1_1.png",
         {0, 0},
         false},
        {"_2 of two frames",
         [&] { list("o1_2", 2); },
         "",
         "o1_2.png",
         100,
         false,
         "o1_2.png",
         {100, 100, 100},
         false},
        {"_2 of three frames",
         [&] { list("o1_2", 3); },
         "",
         "o1_2.png",
         100,
         false,
         "o1_2.png",
         {100, 200, 100, 200},
         false},
        {"_3 with _3_1 over _2",
         [&] {
             // Construction shows the "_2" sheet. Rendering the built object then swaps in the
             // still "_3" picture and lays the "_3_1" animation over it as a child.
             list("o1_2", 3);
             one("o1_3.png");
             list("o1_3_1", 3);
         },
         "",
         "o1_2.png",
         100,
         false,
         "o1_3.png",
         {},
         true},
        {"_1 only", [&] { one("o1_1.png"); }, "", "o1_1.png", 0, false, "o1_1.png", {0, 0}, false},
        {"none", [] {}, "", "", 0, false, "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileUtils::removeDirectory(images(""));
        ASSERT_TRUE(FileUtils::createDirectory(images("")));
        // Drops the frames remembered from the previous case. Many cases reuse the same names, so
        // an old frame could otherwise be found although its file is gone.
        SpriteFrameCache::destroyInstance();
        c.files();
        // Created after the files are written, because the constructor already looks for them and
        // picks the picture.
        FunGameObject* object = place(new FunGameObject(2, 2, "o1", c.link), 5, 5);
        EXPECT_EQ(object->usesFallback(), c.fallback);
        if (*c.constructed) {
            EXPECT_EQ(object->getTexture(), texture(c.constructed));
            EXPECT_FLOAT_EQ(object->getTextureRect().origin.x, c.constructedX);
        } else {
            EXPECT_EQ(object->getTexture(), nullptr);
            EXPECT_EQ(object->getContentSize(), Size(0, 0));
        }
        // State 2 is the built state; render() then picks the built picture, which may differ from
        // the constructed one.
        object->setObjectState(2);
        object->render();
        if (*c.built) {
            EXPECT_EQ(object->getTexture(), texture(c.built));
        } else {
            EXPECT_EQ(object->getTexture(), nullptr);
        }
        std::vector<float> xs;
        // Sampled mid-frame: 0.1 s in, then every 0.2 s.
        for (std::size_t i = 0; i < c.builtXs.size(); ++i) {
            stepFrames(1, i == 0 ? 0.1f : 0.2f);
            xs.push_back(object->getTextureRect().origin.x);
        }
        // An empty list steps no time at all. The overlay case relies on this, since its sampling
        // below has to begin at the very first frame.
        EXPECT_EQ(xs, c.builtXs);
        Node* overlay = object->getChildByTag(GameObject::kOverlayChildTag);
        EXPECT_EQ(overlay != nullptr, c.overlay);
        if (overlay) {
            auto* sprite = static_cast<Sprite*>(overlay);
            EXPECT_EQ(sprite->getTexture(), texture("o1_3_1.png"));
            // The overlay frames are 100 by 80, so a centre at 50, 40 puts their lower-left corner
            // on the object's origin.
            EXPECT_EQ(sprite->getPosition(), Point(50, 40));  // lower-left corners together
            std::vector<float> frames;
            for (int i = 0; i < 4; ++i) {
                frames.push_back(sprite->getTextureRect().origin.x);
                stepFrames(1, i == 0 ? 0.1f : 0.2f);
            }
            // Frame 1 shows once, then frames 2 and 3 alternate, 0.2 s each.
            EXPECT_EQ(frames, (std::vector<float>{0, 100, 200, 100}));  // the first frame only at first
            EXPECT_TRUE(logContains("Animation using _3 images of object o1"));
        }
        // Leaves both the scene and the model's list, so the next case begins without this object.
        object->removeFromParentAndCleanup(true);
        model()->objectList->removeObject(object);
    }
}

// The choice of the fallback is made once, in the constructor. Completing the atlas afterwards
// must not change the picture at the next render.
TEST_F(GameObjectTest, AFallbackPictureStaysWhenTheAtlasIsLaterComplete) {
    ASSERT_TRUE(objectart::writeFrameList(images("lk_object_sprite"), {"o1_x.png"}, 100, 80));
    ASSERT_TRUE(objectart::writePicture(images("o1_1.png"), 90, 70));
    FunGameObject* object = place(new FunGameObject(2, 2, "o1", "lk"), 5, 5);
    ASSERT_TRUE(object->usesFallback());
    // Forces the rewritten atlas to be read anew. With the old frames still cached, "o1_2.png"
    // would be missing anyway and the test would prove nothing.
    SpriteFrameCache::destroyInstance();
    ASSERT_TRUE(objectart::writeFrameList(images("lk_object_sprite"), {"o1_x.png", "o1_2.png"}, 100, 80));
    object->setObjectState(2);
    object->render();
    EXPECT_EQ(object->getTexture(), texture("o1_1.png"));
    EXPECT_TRUE(object->usesFallback());
}

TEST_F(GameObjectTest, BubbleSitsOverTheObjectAndIsHiddenInEditMode) {
    DecorGameObject* object = place(decor(2, 2, "o300"), 5, 5);
    // There is no art, so the object would be 0 by 0; a size is set to give the bubble something
    // to be placed against.
    object->setContentSize(Size(200, 100));
    object->updateObjectBubble(1);
    auto* menu = dynamic_cast<Menu*>(object->getChildByTag(GameObject::kBubbleTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    const Node* item = menu->getChildren().at(0);
    const Size bg = item->getContentSize();
    // x is the middle of the 200 wide object less half the bubble, and y is 13 below the top edge
    // at 100.
    EXPECT_EQ(item->getPosition(), Point(100 - bg.width / 2, 100 - 13));
    // Stalls' bubbles stand at the top edge; another bubble replaces the first.
    object->updateObjectBubble(3);
    menu = dynamic_cast<Menu*>(object->getChildByTag(GameObject::kBubbleTag));
    EXPECT_EQ(menu->getChildren().at(0)->getPositionY(), 100);
    int bubbles = 0;
    for (Node* child : object->getChildren()) bubbles += child->getTag() == GameObject::kBubbleTag;
    EXPECT_EQ(bubbles, 1);
    // In edit mode the bubble is still created, only hidden. Types 0 and 6 below leave no bubble
    // node at all.
    host.state = GameStateEditMode;
    object->updateObjectBubble(5);
    EXPECT_FALSE(object->getChildByTag(GameObject::kBubbleTag)->isVisible());
    object->updateObjectBubble(0);
    EXPECT_EQ(object->getChildByTag(GameObject::kBubbleTag), nullptr);
    object->updateObjectBubble(6);
    EXPECT_EQ(object->getChildByTag(GameObject::kBubbleTag), nullptr);
}

// The arrow lives for ten bobs of one second. The checks stand at 9.9 s and 10.1 s, clear of the
// exact end, where rounding of the 0.1 s steps could decide the result.
TEST_F(GameObjectTest, FocusArrowBobsTenTimesAndTheRootSceneForgetsIt) {
    DecorGameObject* object = place(decor(2, 2, "o300"), 5, 5);
    object->setFocus();
    Sprite* arrow = object->getFocusArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(host.focusedObject, object);
    // Focusing again while the arrow is up keeps the same arrow and does not add a second one.
    object->setFocus();
    EXPECT_EQ(object->getFocusArrow(), arrow);
    stepFrames(99, 0.1f);
    EXPECT_NE(object->getFocusArrow(), nullptr);
    stepFrames(2, 0.1f);
    EXPECT_EQ(object->getFocusArrow(), nullptr);
    EXPECT_EQ(host.focusedObject, nullptr);
    // Dropping the children, or the object itself, clears the hold as well.
    object->setFocus();
    object->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(object->getFocusArrow(), nullptr);
    EXPECT_EQ(host.focusedObject, nullptr);
    auto* other = new DecorGameObject(1, 1, "o301", "");
    other->setFocus();
    EXPECT_EQ(host.focusedObject, other);
    // The object was never placed, so this drops its only reference and destroys it; the host must
    // not keep a pointer to it.
    other->release();
    EXPECT_EQ(host.focusedObject, nullptr);
    // An object gone while the arrow it let go of would still bob.
    auto* gone = new DecorGameObject(1, 1, "o302", "");
    gone->setFocus();
    // Without cleanup the arrow's actions are not stopped. Stepping past ten seconds then runs
    // their end while the object no longer exists.
    gone->removeAllChildrenWithCleanup(false);
    gone->release();
    stepFrames(101, 0.1f);
    EXPECT_EQ(host.focusedObject, nullptr);
}

// Currency 0 is tickets, 1 bananas, 2 points and 3 bolts. Tickets stand 100 to the right only when
// points are paid too, otherwise at 0; bananas stand at 50. With nothing to pay, the bar and its
// sound still appear but no token follows.
TEST_F(GameObjectTest, CollectionBarPaysPointsThenTicketsThenBananasAsTokens) {
    struct Case {
        int tickets, bananas, points;
        std::vector<std::pair<int, float>> tokens;  // currency and x, from x0
    };
    const Case cases[] = {
        {10, 0, 5, {{2, 0}, {0, 100}}},
        {10, 0, 0, {{0, 0}}},
        {10, 3, 5, {{2, 0}, {0, 100}, {1, 50}}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        DecorGameObject* object = place(decor(2, 2, "o300"), -1, -1);
        object->setContentSize(Size(200, 100));
        // Off the grid the object reports its raw position, so the tokens' base point, 1050, 450,
        // can be worked out from these numbers.
        object->Sprite::setPosition(Point(1000, 500));
        object->ticketsAmount = c.tickets;
        object->bananasAmount = c.bananas;
        object->pointsAmount = c.points;
        // The amounts are reset first and then picked up currency by currency, before the
        // animation that pays them out.
        object->resetBubbleValues();
        for (int currency : {0, 1, 2, 3}) object->selectBubblesForAnimation(currency);
        host.effects.clear();
        object->coinAnimation();
        EXPECT_EQ(object->getOpacity(), 90);
        EXPECT_NE(object->getChildByTag(GameObject::kCollectionBarTag), nullptr);
        EXPECT_EQ(host.effects, (std::vector<std::string>{"ZLC_Generic_7.wav"}));
        // At 0.7 s the bar is still running and no token exists. By 0.9 s it is gone and the
        // object is opaque again.
        stepFrames(7, 0.1f);
        EXPECT_TRUE(model()->tokenList->empty());
        stepFrames(2, 0.1f);
        EXPECT_EQ(object->getOpacity(), 255);
        EXPECT_EQ(object->getChildByTag(GameObject::kCollectionBarTag), nullptr);
        stepFrames(4, 0.1f);  // the jump to the token point
        ASSERT_EQ(model()->tokenList->count(), c.tokens.size());
        for (std::size_t i = 0; i < c.tokens.size(); ++i) {
            EXPECT_EQ(token(i)->currency, c.tokens[i].first);
            EXPECT_EQ(token(i)->tokenSprite->getPosition(), Point(1050 + c.tokens[i].second, 450)) << i;
        }
        // Empties the list so that token(0) in the next case is that case's own first token.
        model()->tokenList->removeAllObjects();
        object->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameObjectTest, AnimatedIncomeOfPointsIsReplacedByThePoints) {
    DecorGameObject* object = place(decor(2, 2, "o300"), 5, 5);
    // Income in points pays the third argument, 7, and drops the amount of 30. Only one token is
    // made.
    object->addAnimatedIncome(2, 30, 7);
    stepFrames(9, 0.1f);
    ASSERT_EQ(model()->tokenList->count(), 1u);
    EXPECT_EQ(token(0)->currency, 2);
    EXPECT_EQ(token(0)->amount, 7);
    EXPECT_EQ(token(0)->tokenSprite->getTag(), -99);
    // Construction income of tickets and points, and a bolt without bar.
    auto* entity = PricedEntity<DecorEntity>::make();
    entity->income = 25;
    entity->incomePoints = 3;
    // Points come before tickets here too, so the new tokens are 3 points at index 1 and 25
    // tickets at index 2.
    object->addConstructionIncome(entity);
    stepFrames(9, 0.1f);
    ASSERT_EQ(model()->tokenList->count(), 3u);
    EXPECT_EQ(token(1)->amount, 3);
    EXPECT_EQ(token(2)->currency, 0);
    EXPECT_EQ(token(2)->amount, 25);
    // The bolt's token is in the list at once; no frames have to be stepped for a bar.
    object->showBoltsAnimation(1);
    ASSERT_EQ(model()->tokenList->count(), 4u);
    EXPECT_EQ(token(3)->currency, 3);
    EXPECT_EQ(token(3)->tokenSprite->getTag(), -98);
}

// The step ends only when its code is 9 and the tap target is this object's id. It ends within the
// coinAnimation() call itself, since no frames are stepped here.
TEST_F(GameObjectTest, CollectionBarOfTheObjectTutorialStepNinePointsAtEndsThatStep) {
    DecorGameObject* object = place(decor(2, 2, "o300"), 5, 5);
    Sprite* mask = Sprite::create();
    view()->addChild(mask, 1610, BaseGameLayer::kTutorialMaskTag);
    model()->setTutorialController(TutorialController::create());
    host.tapTarget = "o300";
    host.tutorialStepCode = 8;
    object->coinAnimation();
    EXPECT_EQ(host.removedTutorialSteps, 0);
    EXPECT_TRUE(mask->isVisible());
    // Another object's bar (a stall selling its stock) leaves the step waiting.
    host.tutorialStepCode = 9;
    host.tapTarget = "o13";
    object->coinAnimation();
    EXPECT_EQ(host.removedTutorialSteps, 0);
    EXPECT_TRUE(mask->isVisible());
    host.tapTarget = "o300";
    object->coinAnimation();
    EXPECT_EQ(host.removedTutorialSteps, 1);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(host.tutorialStepDelay, 0);
    model()->setTutorialController(nullptr);
}

// Scores are recorded as tickets, bananas, points and a fourth value. A charge is simply a
// negative income, and passing false sends the amount to the restored scores instead.
TEST_F(GameObjectTest, IncomeAtOnceChargesAndCurrencyChecks) {
    DecorGameObject* object = place(decor(2, 2, "o300"), 5, 5);
    object->addIncome(-40, 1);
    object->addIncome(12, 2);
    object->addIncome(5, 3);  // bolts: nothing
    object->addIncome(7, 0, false);
    EXPECT_EQ(host.scores, (std::vector<std::array<int, 4>>{{0, -40, 0, 0}, {0, 0, 12, 0}}));
    EXPECT_EQ(host.restoredScores, (std::vector<std::array<int, 4>>{{7, 0, 0, 0}}));
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setTickets(100);
    wallet->setBananas(3);
    // 130 asked less 100 owned leaves 30 missing. For bolts the difference is 0 and the check
    // below fails even for a price of 0.
    EXPECT_EQ(object->getCurrencyDifference(130, 0), 30);
    EXPECT_EQ(object->getCurrencyDifference(130, 3), 0);
    // Owning exactly the price is enough: 3 bananas pay for 3 but not for 4.
    EXPECT_TRUE(object->checkForCurrency(3, 1));
    EXPECT_FALSE(object->checkForCurrency(4, 1));
    EXPECT_FALSE(object->checkForCurrency(0, 3));
    // Pending income of a stall pays through the bar.
    object->updatePendingScores(-5, 0);
    EXPECT_FALSE(object->getPendingStatus());
    object->updatePendingScores(15, 0);
    object->updatePendingScores(4, 2);
    object->updatePendingScores(9, 7);
    EXPECT_TRUE(object->getPendingStatus());
    object->addPendingScores();
    EXPECT_FALSE(object->getPendingStatus());
    stepFrames(9, 0.1f);
    // The points token comes first, then the tickets, the same order as in the other payouts.
    ASSERT_EQ(model()->tokenList->count(), 2u);
    EXPECT_EQ(token(0)->amount, 4);
    EXPECT_EQ(token(1)->amount, 10);
}

}  // namespace
