/*
 * Drives the HUD camera and the snapshot dialog it leads to, judging them by files on disk,
 * recorded Java calls and game state. takeSnapShot writes the window to snap.png in the cache and
 * asks for the dialog. Save and share copy that picture into the Tembolaria folder, share also
 * posts the copy's path, and save, share and close alike delete snap.png and return to the map. A
 * test therefore opens the HUD, photographs, then presses a button. The parameterised suite at the
 * end checks the drawn dialog at several window sizes.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data/UserDefault.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "screens/HudFixture.h"
#include "screens/SnapShotView.h"
#include "support/PanelFit.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so comparisons are byte for byte. A file that can't be opened gives an empty
// string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SnapShotViewTest : public HudFixture {
protected:
    // The dialog is a singleton and would outlive the test, so it goes before the base fixture is
    // torn down.
    void TearDown() override {
        SnapShotView::destroyInstance();
        HudFixture::TearDown();
    }
    // The offscreen window must exist before the HUD is built to its size. The check is EXPECT
    // because a gtest ASSERT can't be used in a function that returns a value.
    UILayer* openHud(int w = 960, int h = 640) {
        EXPECT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
        UILayer* hud = makeHud(static_cast<float>(w), static_cast<float>(h));
        if (!hud->getParent()) game->addChild(hud, 10);
        return hud;
    }
    std::string snap() const { return cacheDir() + "snap.png"; }
    std::string folder() const { return cacheDir() + "Tembolaria"; }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo("showToastMessageJNI")) out.push_back(call.text(0));
        return out;
    }
    // Empty when the folder is missing or is a plain file, where directory_iterator would throw.
    // The order of entries is unspecified.
    std::vector<fs::path> copies() const {
        std::vector<fs::path> out;
        if (fs::is_directory(folder())) {
            for (const auto& e : fs::directory_iterator(folder())) out.push_back(e.path());
        }
        return out;
    }
    // The camera, then the dialog the queue asks for.
    SnapShotView* photograph(UILayer* hud) {
        hud->takeSnapShot(nullptr);
        return SnapShotView::getInstance();
    }
};

TEST_F(SnapShotViewTest, CopiesGoToTheSharedStorageBesideTheAndroidFolder) {
    // The path is cut at its first "/Android", so "/a/b/Android/c/Android/d" gives
    // "/a/b/Tembolaria". Without that part the folder goes inside the cache directory itself.
    const std::pair<const char*, const char*> cases[] = {
        {"/storage/emulated/0/Android/data/x/files/", "/storage/emulated/0/Tembolaria"},
        {"/home/p/.local/share/tembolaria/", "/home/p/.local/share/tembolaria/Tembolaria"},
        {"/a/Android", "/a/Tembolaria"},
        {"/a/b/Android/c/Android/d", "/a/b/Tembolaria"},
    };
    for (const auto& [cache, expected] : cases) EXPECT_EQ(SnapShotView::copyFolderFor(cache), expected) << cache;
}

TEST_F(SnapShotViewTest, CameraTakesAWindowSizedPictureAndAsksForTheDialog) {
    UILayer* hud = openHud(480, 320);
    hud->takeSnapShot(nullptr);
    EXPECT_FALSE(hud->areUIItemsShown());
    SDL_Surface* picture = IMG_Load(snap().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 480);
    EXPECT_EQ(picture->h, 320);
    // A zero alpha mask means the PNG was loaded without an alpha channel, so the picture is
    // opaque.
    EXPECT_EQ(picture->format->Amask, 0u);
    SDL_FreeSurface(picture);
    auto* layer = dynamic_cast<AlertViewController*>(hud->getChildByTag(7563));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getShownType(), 29);
    EXPECT_EQ(game->getState(), GameStateAlert);
}

TEST_F(SnapShotViewTest, CameraWaitsForTheMapTheBarAndClosesAnObjectPanelFirst) {
    UILayer* hud = openHud();
    // Four refusals in turn: loading, a moving train, a closing settings panel and the shop. Each
    // flag is reset before the next call, so every refusal has a single cause.
    forceState(GameStateLoading);
    hud->takeSnapShot(nullptr);
    forceState(GameStateCircus);
    hud->trainMoving = true;
    hud->takeSnapShot(nullptr);
    hud->trainMoving = false;
    hud->settingsPanelClosing = true;
    hud->takeSnapShot(nullptr);
    hud->settingsPanelClosing = false;
    forceState(GameStateShop);
    hud->takeSnapShot(nullptr);
    // A picture from any of the four calls would still be on disk, so one check covers them all.
    EXPECT_FALSE(fs::exists(snap()));
    EXPECT_EQ(hud->getChildByTag(7563), nullptr);
    EXPECT_TRUE(hud->areUIItemsShown());

    // An open object panel doesn't refuse the camera: the same call closes it and takes the
    // picture.
    forceState(GameStateProgressPanel);
    hud->setObjectPanel(engine::Node::create(), false);
    hud->takeSnapShot(nullptr);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    EXPECT_TRUE(fs::exists(snap()));
    EXPECT_NE(hud->getChildByTag(7563), nullptr);
}

TEST_F(SnapShotViewTest, SaveKeepsAWholeCopyDeletesThePictureAndReturnsToTheMap) {
    UILayer* hud = openHud();
    engine::UserDefault::getInstance()->setBoolForKey("IsSoundOn", true);
    SnapShotView* view = photograph(hud);
    EXPECT_EQ(view->getParent(), hud);
    // Read before saving, since saving deletes snap.png. The non-empty check matters because two
    // unreadable files would also compare equal.
    const std::string taken = slurp(snap());
    ASSERT_FALSE(taken.empty());
    int cameraSounds = 0;
    for (const auto& call : sound->calls()) {
        cameraSounds += call.op == "playEffect" && call.path.find("Cannon_images/Music/camera1.wav") != std::string::npos;
    }
    EXPECT_EQ(cameraSounds, 1);

    view->saveButtonAction();
    auto kept = copies();
    ASSERT_EQ(kept.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(kept[0].filename().string().rfind("Snap-", 0), 0u);
    EXPECT_EQ(kept[0].extension(), ".png");
    EXPECT_EQ(slurp(kept[0].string()), taken);
    EXPECT_EQ(toasts(), std::vector<std::string>{SnapShotView::kSavedToast});
    EXPECT_FALSE(fs::exists(snap()));
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(hud->getChildByTag(7563), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
}

TEST_F(SnapShotViewTest, AFileWhereTheFolderBelongsIsReportedAndNothingIsPosted) {
    UILayer* hud = openHud();
    // A regular file under the folder's name keeps the directory from being created. The temporary
    // stream closes at the end of the statement, so the text is on disk before the save.
    std::ofstream(folder()) << "in the way";
    photograph(hud)->saveButtonAction();
    EXPECT_EQ(toasts(), std::vector<std::string>{SnapShotView::kNotSavedToast});
    EXPECT_FALSE(fs::exists(snap()));
    EXPECT_EQ(game->getState(), GameStateCircus);

    // Drops the toast from the save, so the share must produce exactly one of its own.
    java->clearCalls();
    photograph(hud)->shareButtonAction();
    EXPECT_EQ(java->countOf("postImageOnFBWall"), 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{SnapShotView::kNotSavedToast});
    EXPECT_FALSE(fs::exists(snap()));
    EXPECT_EQ(slurp(folder()), "in the way");
}

TEST_F(SnapShotViewTest, SharePostsTheCopyAndCloseKeepsNothing) {
    UILayer* hud = openHud();
    photograph(hud)->shareButtonAction();
    auto kept = copies();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(java->countOf("postImageOnFBWall"), 1);
    // The posted path has to be the kept copy, as snap.png is already gone by now.
    EXPECT_EQ(java->lastCall("postImageOnFBWall")->text(0), kept[0].string());
    EXPECT_FALSE(fs::exists(snap()));
    EXPECT_EQ(game->getState(), GameStateCircus);

    // Clears the shared copy, so a file found after closing could only come from the close button.
    fs::remove_all(folder());
    photograph(hud)->closeButtonAction();
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(fs::exists(snap()));
    EXPECT_EQ(hud->getChildByTag(7563), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
}

TEST_F(SnapShotViewTest, CopyFileAnswersTrueOnlyForAWholeCopy) {
    const std::string from = scratchDir() + "a.png", to = scratchDir() + "b.png";
    EXPECT_FALSE(SnapShotView::copyFile(from.c_str(), to.c_str()));
    EXPECT_FALSE(fs::exists(to));
    // Larger than a small buffer and not a multiple of 256. Since 7 is odd, i * 7 runs through all
    // 256 byte values, zeros and line ends included, so a truncated or text-mode copy would show.
    std::string data(100000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    std::ofstream(from, std::ios::binary) << data;
    EXPECT_TRUE(SnapShotView::copyFile(from.c_str(), to.c_str()));
    EXPECT_EQ(slurp(to), data);
    const std::string nowhere = scratchDir() + "missing/c.png";
    EXPECT_FALSE(SnapShotView::copyFile(from.c_str(), nowhere.c_str()));
    // Neither the successful copy nor the failed ones may leave a temporary file here.
    for (const auto& e : fs::directory_iterator(scratchDir())) EXPECT_NE(e.path().extension(), ".tmp");
}

class SnapShotScreenshot : public SnapShotViewTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The dialog: the frame at the window's centre with the circus picture showing through its window.
TEST_P(SnapShotScreenshot, FrameAndPictureSitInsideTheWindow) {
    const auto [w, h] = GetParam();
    UILayer* hud = openHud(w, h);
    // A bright ground for the picture, so its place can be found.
    auto* ground = engine::LayerColor::create(engine::Color4B(0, 200, 0, 255), static_cast<float>(w),
                                              static_cast<float>(h));
    game->addChild(ground, -1);
    photograph(hud);
    // With the ground gone before drawing, green at the centre can come only from the photograph.
    ground->removeFromParentAndCleanup(true);
    engine::Director::getInstance()->drawScene();
    const std::string shot = scratchDir() + "snapshot.png";
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    // Optional: keeps the shots in the named directory. The widths in the suite all differ, so the
    // width alone makes the names unique.
    if (const char* keep = std::getenv("TEMBOLARIA_KEEP_SHOTS")) {
        fs::copy_file(shot, std::string(keep) + "/snapshot-" + std::to_string(w) + ".png",
                      fs::copy_options::overwrite_existing);
    }
    engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    // Centre (the picture through the window) green; corners of the window (no frame there) dark.
    engine::Color4B centre = r->readPixel(w / 2, h / 2);
    // The ground was (0, 200, 0). The limits leave room for scaling and blending, while low red
    // rules out a pale or white surface.
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.r, 80);
    engine::Color4B corner = r->readPixel(2, 2);
    EXPECT_LT(corner.g, 150);
    // The frame with its title and buttons stands clear of the window's edges.
    engine::Node* frame = nullptr;
    // The frame is recognised by z-order 3; if several children had it, the last would be taken.
    for (engine::Node* child : SnapShotView::getInstance()->getChildren())
        if (child->getZOrder() == 3) frame = child;
    ASSERT_NE(frame, nullptr);
    const engine::Rect drawn = panelfit::drawnBox(frame);
    // A three-point margin on each side: at 480x320 the frame must lie within 3 to 477 across and
    // 3 to 317 up.
    const engine::Rect inner(3, 3, static_cast<float>(w) - 6, static_cast<float>(h) - 6);
    EXPECT_TRUE(panelfit::within(drawn, inner, 0.0f)) << panelfit::describe(drawn) << " in " << w << "x" << h;
    SnapShotView::getInstance()->closeButtonAction();
}

// Width to height runs from 1.5 (480x320) to about 1.78 (854x480), so the fit is tried on both
// squarer and wider windows.
INSTANTIATE_TEST_SUITE_P(Sizes, SnapShotScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(800, 480), std::make_pair(854, 480),
                                           std::make_pair(960, 640), std::make_pair(1024, 600),
                                           std::make_pair(1280, 800)));

}  // namespace
