#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "catalogue/CharactersEntity.h"
#include "catalogue/SpecialCharactersEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "map/Avatar.h"
#include "map/AvatarController.h"
#include "map/MapRandom.h"
#include "support/CharacterSheets.h"

// Walking characters and litter under test: catalogue records of characters, their art in the
// cache, scripted random draws and characters placed by hand.
namespace walk {

// Every draw from here on comes from the list, in order; 0 once it is used up.
inline void scriptDraws(std::vector<long> draws) {
    auto queue = std::make_shared<std::deque<long>>(draws.begin(), draws.end());
    MapRandom::setSource([queue] {
        if (queue->empty()) return 0L;
        const long value = queue->front();
        queue->pop_front();
        return value;
    });
}

// Draws that repeat the list for ever.
inline void cycleDraws(std::vector<long> draws) {
    auto at = std::make_shared<std::size_t>(0);
    MapRandom::setSource([draws, at] { return draws[(*at)++ % draws.size()]; });
}

inline std::string imagesOf(const std::string& cache) {
    const std::string folder = cache + "Images/";
    std::filesystem::create_directories(folder);
    return folder;
}

// An ordinary character record; its unlock level is the catalogue's, 1.
inline void addCharacter(RecordingMapHost& host, const std::string& code, bool active = true) {
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString(code, "code");
    entry->setString(active ? "1" : "0", "status");
    auto* record = new CharactersEntity(entry);
    host.getCharactersEntityArray()->addObject(record);
    record->release();
}

// A special character that walks from `level` on, the performer of the act `act`.
inline void addSpecial(RecordingMapHost& host, const std::string& code, const std::string& act, int level) {
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString(code, "code");
    entry->setString("1", "status");
    entry->setString("oc6-" + act, "sideshow");
    engine::Array* levels = engine::Array::create();
    engine::Dictionary* first = engine::Dictionary::create();
    first->setString("1", "level_id");
    first->setString(level == 1 ? "1" : "0", "count");
    levels->addObject(first);
    if (level != 1) {
        engine::Dictionary* later = engine::Dictionary::create();
        later->setString(std::to_string(level), "level_id");
        later->setString("1", "count");
        levels->addObject(later);
    }
    entry->setObject(levels, "levels");
    auto* record = new SpecialCharactersEntity(entry);
    host.getSpecialCharactersEntityArray()->addObject(record);
    record->release();
}

// A character of descriptor `index` placed on (row, col) the way the level rule does it; the
// map view's array holds it.
inline Avatar* place(BaseGameLayer* view, int index, int row, int col) {
    auto* avatar = new Avatar();
    avatar->init();
    view->avatars[view->avatarCount++] = avatar;
    avatar->initialize(index, row, col);
    return avatar;
}

}  // namespace walk

class WalkFixture : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        images = walk::imagesOf(cacheDir());
    }

    // Registers the character with its art in the cache; answers its descriptor index.
    int registerCharacter(const std::string& code, const charactersheets::Art& art = charactersheets::Art()) {
        EXPECT_TRUE(charactersheets::write(images, code, art));
        walk::addCharacter(host, code);
        AvatarController::getInstance()->update();
        return AvatarController::getInstance()->getFilledCount() - 1;
    }

    std::string images;
};
