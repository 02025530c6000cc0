// Session files: the input is "SessionInfo.json", a NUL byte, then Rome's city file. The start-up
// loader reads both into the game; a save afterwards must write files that read back.

#include <cstdint>
#include <string>

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "engine/base/AutoreleasePool.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "net/Network.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "save/SessionFiles.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/FuzzSupport.h"

namespace {

// Built from this source file's own path as the compiler was given it: a file at
// "/src/fuzz/session_file.cpp" yields "/src/fuzz/../tests/data/GameInfoSmall.json". With a
// relative path, it resolves against the folder the process runs in.
const std::string kCatalogue =
    std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/../tests/data/GameInfoSmall.json";

// Runs before and after each input, so that no game object built from one input is still there for
// the next. The ship singleton is kept and only its item list is emptied.
void resetGame() {
    BaseGameLayer::resetTempObject();
    BaseGameLayer::destroyInstance();
    MapLayer::destroyInstance();
    GameController::destroyInstance();
    LevelsController::destroyInstance();
    QuestsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    MiniGameController::destroyInstance();
    UILayer::destroyInstance();
    TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
}

// The caller owns the tree it gets, so it is released here; the return afterwards only compares
// the pointer and doesn't touch the object.
bool readsBack(const std::string& path) {
    CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (tree) tree->release();
    return tree != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    resetGame();
    // Picture downloads of saved codes go nowhere: a closed loopback port.
    Network::sharedInstance()->setServerAddress("http://127.0.0.1:9");
    const std::string folder = fuzz::cacheDir() + "OwnerSession/";
    // Without this, an input that has no NUL byte would run against the city file an earlier input
    // left behind.
    fuzz::removeTree(folder);
    fuzz::makeFolder(folder);
    const std::string input(reinterpret_cast<const char*>(data), size);
    // With no NUL byte the split is npos: the whole input becomes the session file and no city
    // file is written. The input "{}", NUL, "[]" gives "{}" to the first file and "[]" to the
    // second.
    const std::size_t split = input.find('\0');
    fuzz::writeFile(folder + "SessionInfo.json", input.substr(0, split));
    if (split != std::string::npos) fuzz::writeFile(folder + "romeSession.json", input.substr(split + 1));

    GameController* game = GameController::getInstance();
    game->refineGameInfoFromFile(kCatalogue);
    game->currentCityId = 1;
    GameScoreDetails::getInstance()->setCurrentCityID(1);
    BaseGameLayer::getLayer();
    game->state = GameStateLoading;
    MapLayer::getInstance()->loadObjects();
    game->state = GameStateAlert;
    game->saveGameProgress(false);
    fuzz::check(readsBack(SessionFiles::sessionInfoPath()), "the saved session reads back");
    const std::string city = SessionFiles::cityFilePath(game->currentCityId);
    if (!city.empty()) fuzz::check(readsBack(city), "the saved city reads back");
    resetGame();
    // Drained after the reset, so that objects still waiting in the pool go with this input and
    // don't pile up over a long run.
    engine::AutoreleasePool::shared().drain();
    return 0;
}
