// The tutorial's two readers: the steps file of the default images ("TutorialQuest.plist") started
// fresh, and a city's progress file resumed. Byte 0 picks the file, byte 1 the city.

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/FuzzSupport.h"

namespace {

void resetGame() {
    MapLayer::destroyInstance();
    BaseGameLayer::destroyInstance();
    GameController::destroyInstance();
    GameScoreDetails::destroyInstance();
    UILayer::destroyInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const bool window = engine::Director::getInstance()->initOffscreen(960, 640);
    if (!window || size < 2) return 0;
    resetGame();
    GameController::getInstance();
    GameScoreDetails::getInstance()->setCurrentCityID(1 + data[1] % 5);
    const std::string city = GameScoreDetails::getInstance()->getCurrentCity();
    fuzz::makeFolder(fuzz::cacheDir() + "Images");
    fuzz::makeFolder(fuzz::cacheDir() + "OwnerSession");
    MapLayer* map = MapLayer::getInstance();
    if (data[0] % 2 == 0) {
        fuzz::writeFile(fuzz::cacheDir() + "Images/TutorialQuest.plist", data + 2, size - 2);
        map->launchTutorial();
    } else {
        fuzz::writeFile(TutorialController::progressFilePath(city), data + 2, size - 2);
        map->continueTutorialSteps();
    }
    // A few steps on: Next, the tick's display, and the end.
    for (int i = 0; i < 4 && map->getTutorialController(); ++i) {
        map->getTutorialController()->okButtonAction();
        map->getTutorialController()->update();
    }
    map->tutorialCompleted();
    // The controller goes with the frame's end, while the HUD it draws on still stands.
    engine::AutoreleasePool::shared().drain();
    resetGame();
    engine::AutoreleasePool::shared().drain();
    std::remove((fuzz::cacheDir() + "Images/TutorialQuest.plist").c_str());
    std::remove(TutorialController::progressFilePath(city).c_str());
    return 0;
}
