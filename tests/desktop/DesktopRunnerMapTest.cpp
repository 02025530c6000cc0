#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "host/desktop/DesktopRunner.h"
#include "host/desktop/PinchGesture.h"
#include "host/java/DesktopJava.h"
#include "map/BaseGameLayer.h"
#include "root/RootSceneFixture.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "support/GameSingletons.h"
#include "support/ReturningPlayer.h"

namespace {

namespace fs = std::filesystem;

// The game itself, its loader answered by the fake server; after every frame the test may look
// and push window events, which the runner takes before the next frame as a window's would be.
class MapProbeApplication : public GameApplication {
public:
    explicit MapProbeApplication(LoaderNetwork* server) : server_(server) {}
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        GameController* game = GameController::getInstance();
        game->setLoaderNetwork(server_);
        game->schedule(
            [this](float) {
                ++frames;
                if (onFrame) onFrame();
            },
            "probe");
        return true;
    }
    std::function<void()> onFrame;
    int frames = 0;

private:
    LoaderNetwork* server_;
};

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void pushWheel(int x, int y, int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    e.wheel.preciseY = static_cast<float>(steps);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    push(e);
}

void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

// The key alone: the modifier state SDL keeps is not touched, as in a window without keyboard focus.
void pushCtrl(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_LCTRL;
    e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    e.key.keysym.mod = down ? KMOD_LCTRL : KMOD_NONE;
    push(e);
}

class DesktopRunnerMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-runner-map-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
        options.headless = true;
        options.frames = 2000;
        options.clockMillis = 1767000000000;
        options.cache = root + "cache";
        options.cloud = root + "cloud";
        options.package = TEMBOLARIA_BINARY_DIR "/package";
        server = std::make_unique<FakeServer>(root + "cache/");
        // A returning player past the first-city tutorial: the map takes pinches from its first frame.
        ASSERT_TRUE(ReturningPlayer::writeSave(options.cache, *options.clockMillis));
        engine::setLogSink([](const std::string&) {});
        GameSingletons::reset();
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        GameSingletons::reset();
        engine::Director::getInstance()->reset();
        DesktopJava::getInstance().uninstall();
        engine::setLogSink(nullptr);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    static BaseGameLayer* map() { return BaseGameLayer::getLayer(); }

    // Runs the game; once the circus map takes pinches (the loader done, no tutorial holding it),
    // the steps run one a frame: each pushes events, and the next frame's step sees their effect.
    void runSteps(std::vector<std::function<void()>> steps) {
        MapProbeApplication app(server.get());
        std::size_t next = 0;
        app.onFrame = [&] {
            GameController* game = GameController::getInstance();
            if (game->getState() != GameStateCircus || game->getMapViewLink()->getTutorialController()) return;
            if (next < steps.size()) {
                steps[next++]();
            } else if (next == steps.size()) {
                ++next;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                push(quit);
            }
        };
        DesktopRunner runner(options);
        EXPECT_EQ(runner.run(app), 0);
        EXPECT_EQ(next, steps.size() + 1) << "the map never took pinches";
    }

    // The map point under a view point.
    static engine::Point mapPointUnder(float x, float y) {
        return map()->convertToNodeSpace(engine::Director::getInstance()->convertToGL(engine::Point(x, y)));
    }

    static void expectNoFingerLeft() {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        for (int id : {0, PinchGesture::kFirstId, PinchGesture::kSecondId}) EXPECT_EQ(touches->touchForId(id), nullptr);
        EXPECT_FALSE(BaseGameLayer::isDragEvent());
        EXPECT_EQ(map()->trainTapCount, 0) << "a pinch is no tap";
    }

    std::string root;
    DesktopOptions options;
    std::unique_ptr<FakeServer> server;
};

// Each wheel step is one zoom step of the map, around the pointer, up to the upper limit and down
// to the lower one.
TEST_F(DesktopRunnerMapTest, EveryWheelStepZoomsTheMapOneStepAroundThePointerWithinTheLimits) {
    float expected = 0.4f;
    engine::Point held;
    runSteps({
        [&] {
            EXPECT_EQ(map()->getScaleFactor(), 0.4f);
            held = mapPointUnder(400, 300);
            pushWheel(400, 300, 1);
        },
        [&] {
            expected += 0.02f;
            EXPECT_EQ(map()->getScaleFactor(), expected);
            engine::Point now = mapPointUnder(400, 300);
            EXPECT_NEAR(now.x, held.x, 3);
            EXPECT_NEAR(now.y, held.y, 3);
            pushWheel(400, 300, 3);
        },
        [&] {
            for (int i = 0; i < 3; ++i) expected += 0.02f;
            EXPECT_EQ(map()->getScaleFactor(), expected);
            for (int i = 0; i < 40; ++i) pushWheel(480, 320, 1);
        },
        [&] {
            EXPECT_EQ(map()->getScaleFactor(), 0.9999996f) << "the upper limit";
            for (int i = 0; i < 40; ++i) pushWheel(480, 320, -1);
        },
        [&] {
            EXPECT_EQ(map()->getScaleFactor(), 0.4f) << "the lower limit";
            expectNoFingerLeft();
        },
    });
}

// Ctrl read from the key events: dragging up zooms in a step every 6 points, down zooms out, and
// once Ctrl is up a drag pans again.
TEST_F(DesktopRunnerMapTest, ACtrlDragZoomsAndAPlainDragPans) {
    float expected = 0.4f;
    engine::Point position;
    runSteps({
        [&] {
            pushCtrl(true);
            pushButton(SDL_MOUSEBUTTONDOWN, 480, 320);
            for (int y = 314; y >= 260; y -= 6) pushMotion(480, y);  // ten steps up
        },
        [&] {
            for (int i = 0; i < 10; ++i) expected += 0.02f;
            EXPECT_EQ(map()->getScaleFactor(), expected);
            for (int y = 266; y <= 278; y += 6) pushMotion(480, y);  // three steps down
            pushButton(SDL_MOUSEBUTTONUP, 480, 278);
            pushCtrl(false);
        },
        [&] {
            for (int i = 0; i < 3; ++i) expected -= 0.02f;
            EXPECT_EQ(map()->getScaleFactor(), expected);
            expectNoFingerLeft();
            position = map()->getPosition();
            pushButton(SDL_MOUSEBUTTONDOWN, 480, 320);
            pushMotion(440, 300);
            pushMotion(400, 280);
            pushButton(SDL_MOUSEBUTTONUP, 400, 280);
        },
        [&] {
            EXPECT_EQ(map()->getScaleFactor(), expected) << "a plain drag does not zoom";
            EXPECT_FLOAT_EQ(map()->getPosition().x, position.x - 80);
            EXPECT_FLOAT_EQ(map()->getPosition().y, position.y + 40);
            expectNoFingerLeft();
        },
    });
}

}  // namespace
