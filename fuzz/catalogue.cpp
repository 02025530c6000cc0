// Catalogue ingestion: a catalogue file read into a tree and from there into every record list,
// the level table and the quests; then a level-up pass over what was read.

#include <climits>
#include <cstdint>
#include <string>

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/FuzzSupport.h"
#include "support/JsonCppReference.h"

namespace {

void resetGame() {
    GameController::destroyInstance();
    LevelsController::destroyInstance();
    QuestsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    MiniGameController::destroyInstance();
    UILayer::destroyInstance();
    TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    resetGame();
    const std::string path = fuzz::root() + "GameInfo.json";
    fuzz::writeFile(path, data, size);
    fuzz::checkReadsAsJsonCpp(std::string(reinterpret_cast<const char*>(data), size));
    GameController* game = GameController::getInstance();
    game->refineGameInfoFromFile(path);
    if (game->isGameInfoLoaded()) {
        // A rich player meets every level the catalogue lists, with its income summed.
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        wallet->setPoints(INT_MAX - 1);
        wallet->setBananas(INT_MAX - 1);
        wallet->setTickets(INT_MAX - 1);
        LevelsController::getInstance()->updateLevels(false);
    }
    resetGame();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
