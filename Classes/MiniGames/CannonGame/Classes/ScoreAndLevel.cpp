/*
 * Holds the cannon game's running score, its switches and its level layouts in one shared object.
 * The constructor loads layouts and settings, preferring copies in the cache folder to the
 * packaged ones. After that the getters and savers work on the dictionaries in memory, and changes
 * reach the disk through saveTheLevelEditor and saveSettingsOfCannonGameIntoFile. High scores are
 * stored inside the level layouts, so they are saved along with them.
 */
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"

#include <cstdint>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/sound/SoundEngine.h"
#include "engine/text/Label.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/Utility.h"

using engine::Array;
using engine::Dictionary;
using engine::String;

namespace {

ScoreAndLevel* instance = nullptr;

constexpr const char* kLevelFile = "levelEditor.plist";
constexpr const char* kSettingsFile = "CG_Settings.json";
constexpr const char* kPackagedSettings = "CG_Settings.plist";
// Marks are addressed from 0 to 9.
constexpr int kPlayedMarks = 10;

void trace(const char* method) { miniGameTrace("ScoreAndLevel", method); }

// File names are appended directly, so the path must end in a separator. An empty path means there
// is no cache: loading skips it and saving returns false.
std::string cacheFolder() { return DeviceHandler::getInstance()->getCachePath(); }

// Just these values earn points. A call with 20, for example, leaves the score as it is.
bool scores(int value) {
    switch (value) {
        case 5: case 10: case 15: case 25: case 50: case 100: return true;
        default: return false;
    }
}

// Keeps one reference to a non-empty dictionary.
Dictionary* keepIfFilled(Dictionary* d) {
    // Treating an empty dictionary like a missing one lets the callers fall through to their next
    // source.
    if (!d || d->count() == 0) return nullptr;
    d->retain();
    return d;
}

std::string text(const Dictionary* d, const std::string& key) { return d ? d->stringForKey(key) : std::string(); }

}  // namespace

ScoreAndLevel* ScoreAndLevel::sharedGameLayer() {
    if (!instance) instance = new ScoreAndLevel();
    return instance;
}

// The pointer is cleared before the release, so exists() is already false while the destructor
// runs. Unsaved changes are lost, and the next sharedGameLayer call builds a new store from the
// files.
void ScoreAndLevel::destroyInstance() {
    ScoreAndLevel* store = instance;
    instance = nullptr;
    if (store) store->release();
}

bool ScoreAndLevel::exists() { return instance != nullptr; }

ScoreAndLevel::ScoreAndLevel() {
    trace("ScoreAndLevel");
    // The score table is opened and not kept; its lookups are dormant.
    (void)engine::PropertyList::dictionaryWithContentsOfFile("Score.plist");
    resetScore();
    readTheLevelEditor();
    readSettingsFileOfCannonGame();
    isRunning = false;
    showCounters[0] = 0;
    settingValue = 7;
    // The array must exist before resetLevelPlayedArr, which uses it without a null check.
    playedMarks = Array::createRetained();
    resetLevelPlayedArr();
    levelIndex = 0;
    screen = 0;
}

ScoreAndLevel::~ScoreAndLevel() {
    engine::safeRelease(settings);
    engine::safeRelease(levels);
    engine::safeRelease(playedMarks);
}

void ScoreAndLevel::readTheLevelEditor() {
    trace("readTheLevelEditor");
    // Layouts already in memory are kept, so calling this again does not throw away edits.
    if (levels) return;
    const std::string cached = cacheFolder() + kLevelFile;
    // With an empty folder the path would shrink to the bare file name, which might match a file
    // elsewhere; hence the folder test comes first.
    if (!cacheFolder().empty() && engine::FileUtils::getInstance()->isFileExist(cached)) {
        levels = keepIfFilled(engine::PropertyList::dictionaryWithContentsOfFile(cached));
    }
    if (!levels) levels = keepIfFilled(engine::PropertyList::dictionaryWithContentsOfFile(kLevelFile));
    if (!levels) engine::log("MiniGame: no level layouts could be read");
}

void ScoreAndLevel::readSettingsFileOfCannonGame() {
    trace("readSettingsFileOfCannonGame");
    if (!settings) {
        const std::string cached = cacheFolder() + kSettingsFile;
        if (!cacheFolder().empty() && engine::FileUtils::getInstance()->isFileExist(cached)) {
            // This reader hands over a reference of its own, so a filled dictionary is kept
            // without a retain and an empty one is released here. The property list reader's
            // result needs the retain made by keepIfFilled.
            if (CustomDictionary* d = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(cached)) {
                if (d->count() > 0) {
                    settings = d;
                } else {
                    d->release();
                }
            }
        }
        if (!settings) settings = keepIfFilled(engine::PropertyList::dictionaryWithContentsOfFile(kPackagedSettings));
        if (!settings) engine::log("MiniGame: no settings could be read");
    }
    // The switches are applied on each call, even when the settings were loaded earlier.
    setValueForSet();
}

// The first character is the sign, a space or a minus, and the binary digits follow: 6 gives "
// 110", -5 gives "-101" and 0 gives " 0".
std::string ScoreAndLevel::dec2bin(int value) {
    // The wider type lets the lowest int be negated without overflow.
    std::int64_t v = value;
    const char sign = v < 0 ? '-' : ' ';
    if (v < 0) v = -v;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (v & 1)));
        v >>= 1;
    } while (v > 0);
    return std::string(1, sign) + digits;
}

// Reads dec2bin's form back: "-101" gives -5. Characters other than 0, 1 and the minus are
// skipped, and a text without digits gives 0.
int ScoreAndLevel::bin2dec(const std::string& text) {
    std::int64_t v = 0;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        if (c != '0' && c != '1') continue;
        v = v * 2 + (c - '0');
        // Clamping after each digit keeps v from overflowing however long the text is; further
        // digits leave it at the limit.
        if (v > INT32_MAX) v = INT32_MAX;
    }
    return static_cast<int>(negative ? -v : v);
}

// Splits the stored number into switches: 1 is music, 2 effects and 4 photo. A value of 5 becomes
// " 101", which turns on photo and music. A 0 digit leaves its flag as it stands, and without
// settings neither the flags nor the sound engine are touched.
void ScoreAndLevel::setValueForSet() {
    trace("setValueForSet");
    if (!settings || settings->count() == 0) return;
    settingValue = settings->intForKey("Setting");
    const std::string bits = dec2bin(settingValue);
    // Each digit's value by its distance from the rightmost one; only 1, 2 and 4 mean anything.
    const std::size_t last = bits.size() - 1;
    // Index 0 holds the sign, so the digits start at 1.
    for (std::size_t i = 1; i < bits.size(); ++i) {
        if (bits[i] != '1') continue;
        const std::size_t power = last - i;
        if (power == 0) musicOn = true;
        if (power == 1) effectsOn = true;
        if (power == 2) photoOn = true;
    }
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    sound.setEffectsVolume(effectsOn ? 0.9f : 0.0f);
    if (!musicOn) sound.pauseBackgroundMusic();
}

// The reverse of setValueForSet: music and photo on with effects off gives "5". It changes the
// dictionary in memory; saveSettingsOfCannonGameIntoFile does the writing.
void ScoreAndLevel::formatAndWrite() {
    trace("formatAndWrite");
    if (!settings) settings = Dictionary::createRetained();
    settings->setString(std::to_string((musicOn ? 1 : 0) + (effectsOn ? 2 : 0) + (photoOn ? 4 : 0)), "Setting");
}

void ScoreAndLevel::completedTutorial() {
    trace("completedTutorial");
    if (!settings) settings = Dictionary::createRetained();
    settings->setString("0", "Tutorial");
}

void ScoreAndLevel::editLevelCompletion(int levelNumber) {
    trace("editLevelCompletion");
    if (levelNumber < 1) return;
    if (!settings) settings = Dictionary::createRetained();
    // The stored level can rise but not fall: finishing level 3 when 5 is recorded changes
    // nothing.
    if (levelNumber > settings->intForKey("Level_Done")) settings->setString(std::to_string(levelNumber), "Level_Done");
}

bool ScoreAndLevel::saveSettingsOfCannonGameIntoFile() {
    trace("saveSettingsOfCannonGameIntoFile");
    if (!settings || cacheFolder().empty()) return false;
    return CustomDictionary::writeDictionaryToFile(settings, cacheFolder() + kSettingsFile);
}

// Returns a borrowed pointer into the store, or null when the layouts or this level are absent.
// Changes made through it alter the stored layout.
Dictionary* ScoreAndLevel::level(const std::string& levelKey) const {
    return levels ? levels->objectForKeyAs<Dictionary>(levelKey) : nullptr;
}

// Unlike level(), this creates what is missing, so the savers can write to a level that has no
// layout yet.
Dictionary* ScoreAndLevel::editableLevel(const std::string& levelKey) {
    if (!levels) levels = Dictionary::createRetained();
    Dictionary* d = level(levelKey);
    if (!d) {
        d = Dictionary::create();
        levels->setObject(d, levelKey);
    }
    return d;
}

// Adds the hit, then compares the new score with the level's best. With a score of 90, a best of
// 100 and a hit of 25, the score becomes 115 and is stored as the new best; merely equalling the
// best does not count. The labels are optional, so the score also works without a world or root
// layer.
int ScoreAndLevel::getScoreForPilkoJump(GameWorld* gameWorld, const std::string& levelKey, int value) {
    trace("getScoreForPilkoJump");
    if (scores(value)) currentScore += value;
    FlashFile* root = gameWorld ? gameWorld->getRootLayer() : nullptr;
    if (currentScore > getCannonHighestScoreForLevel(levelKey)) {
        // A level without a layout reads as a best of 0 but has nowhere to store a new one, so
        // newHighScore stays unchanged there.
        if (Dictionary* d = level(levelKey)) {
            d->setString(std::to_string(currentScore), "HighestScore");
            newHighScore = true;
        }
        if (root && root->getHighScoreLabel()) root->getHighScoreLabel()->setString(std::to_string(currentScore));
    }
    if (root && root->getScoreLabel()) root->getScoreLabel()->setString(std::to_string(currentScore));
    return currentScore;
}

int ScoreAndLevel::getCannonHighestScoreForLevel(const std::string& levelKey) const {
    return level(levelKey) ? level(levelKey)->intForKey("HighestScore") : 0;
}

void ScoreAndLevel::resetScore() {
    trace("resetScore");
    currentScore = 0;
    for (int& counter : showCounters) counter = 0;
}

// Starts the score again but clears just two of the counters, whereas resetScore clears them all.
// The argument is ignored.
void ScoreAndLevel::nextLevel(int) {
    trace("nextLevel");
    currentScore = 0;
    showCounters[2] = 0;
    showCounters[3] = 0;
}

// Gives the stored array itself, or null if there is none; the second argument has no effect.
Array* ScoreAndLevel::getBouncyWall(const std::string& levelKey, int) const {
    return level(levelKey) ? level(levelKey)->objectForKeyAs<Array>("Wall") : nullptr;
}

Array* ScoreAndLevel::getSideWallDetailArray(const std::string& levelKey) const {
    return level(levelKey) ? level(levelKey)->objectForKeyAs<Array>("SideWalls") : nullptr;
}

Array* ScoreAndLevel::getBaloonInfoArray(const std::string& levelKey) const {
    return level(levelKey) ? level(levelKey)->objectForKeyAs<Array>("Baloons") : nullptr;
}

// The key's spelling must match saveSpecialBaloonArray and the layout files, as must "Baloons" and
// "Lauchpad" for theirs.
Array* ScoreAndLevel::getSpecialBaloonInfoArray(const std::string& levelKey) const {
    return level(levelKey) ? level(levelKey)->objectForKeyAs<Array>("SpecialBallons") : nullptr;
}

Dictionary* ScoreAndLevel::getBrunda(const std::string& levelKey) const {
    return level(levelKey) ? level(levelKey)->objectForKeyAs<Dictionary>("Brunda") : nullptr;
}

float ScoreAndLevel::returnTrampolineBounceValue(const std::string& levelKey) const {
    Dictionary* trampoline = level(levelKey) ? level(levelKey)->objectForKeyAs<Dictionary>("Trampoline") : nullptr;
    const String* bounce = trampoline ? trampoline->valueForKey("BounceFactor") : nullptr;
    return bounce ? bounce->floatValue() : 0.0f;
}

float ScoreAndLevel::getBaloonReappearTime() const {
    // The level comes from the world attached to the store, or is number 0 when none is attached.
    const Dictionary* d = level(levelKeyFor(world ? world->levelNumber : 0));
    const String* seconds = d ? d->valueForKey("BaloonTime") : nullptr;
    return seconds ? seconds->floatValue() : 0.0f;
}

void ScoreAndLevel::saveBouncyWall(const std::string& levelKey, Array* walls) {
    trace("saveBouncyWall");
    // A null array is ignored rather than treated as a deletion; removeAllBoucyWall does the
    // deleting.
    if (walls) editableLevel(levelKey)->setObject(walls, "Wall");
}

void ScoreAndLevel::removeAllBoucyWall(const std::string& levelKey) {
    trace("removeAllBoucyWall");
    // Uses level() so that clearing the walls of an unknown level does not create an entry for it.
    if (Dictionary* d = level(levelKey)) d->removeObjectForKey("Wall");
}

void ScoreAndLevel::saveSideWall(const std::string& levelKey, Array* walls) {
    trace("saveSideWall");
    if (walls) editableLevel(levelKey)->setObject(walls, "SideWalls");
}

void ScoreAndLevel::saveBaloonInfoArray(const std::string& levelKey, Array* balloons) {
    trace("saveBaloonInfoArray");
    if (balloons) editableLevel(levelKey)->setObject(balloons, "Baloons");
}

void ScoreAndLevel::saveSpecialBaloonArray(const std::string& levelKey, Array* balloons) {
    trace("saveSpecialBaloonArray");
    if (balloons) editableLevel(levelKey)->setObject(balloons, "SpecialBallons");
}

namespace {
Dictionary* positionEntry(const engine::Point& p) {
    Dictionary* d = Dictionary::create();
    String* s = Utility::stringFromPoint(p);
    d->setString(s->getString(), "Position");
    // The point's text comes with a reference owned here, which is released once the text is in
    // the dictionary. The dictionary itself is autoreleased and must be stored or retained by the
    // caller.
    s->release();
    return d;
}
}  // namespace

void ScoreAndLevel::saveBrundaPosition(const std::string& levelKey, const engine::Point& position) {
    trace("saveBrundaPosition");
    Dictionary* brunda = positionEntry(position);
    brunda->setString(std::to_string(4.0f), "Bouncy");
    // The whole entry is replaced, so other keys of an earlier "Brunda" are lost. Its "Bouncy"
    // text is "4.000000".
    editableLevel(levelKey)->setObject(brunda, "Brunda");
}

void ScoreAndLevel::saveLaunchPad(const std::string& levelKey, const engine::Point& position) {
    trace("saveLaunchPad");
    editableLevel(levelKey)->setObject(positionEntry(position), "Lauchpad");
}

void ScoreAndLevel::saveTrampolineBounceValue(const std::string& levelKey, float bounce) {
    trace("saveTrampolineBounceValue");
    Dictionary* d = Dictionary::create();
    // std::to_string writes six decimals, so 1.5 is stored as "1.500000" and smaller fractions are
    // rounded away.
    d->setString(std::to_string(bounce), "BounceFactor");
    editableLevel(levelKey)->setObject(d, "Trampoline");
}

void ScoreAndLevel::saveBaloonReappearTime(const std::string& levelKey, float seconds) {
    trace("saveBaloonReappearTime");
    editableLevel(levelKey)->setString(std::to_string(seconds), "BaloonTime");
}

void ScoreAndLevel::saveCannonGameTimeCount(const std::string& levelKey, int seconds) {
    trace("saveCannonGameTimeCount");
    editableLevel(levelKey)->setString(std::to_string(seconds), "GameCountDownTime");
}

engine::Point ScoreAndLevel::returnLauchpadPosition(const std::string& levelKey) const {
    const Dictionary* pad = level(levelKey) ? level(levelKey)->objectForKeyAs<Dictionary>("Lauchpad") : nullptr;
    return Utility::pointFromString(text(pad, "Position"));
}

int ScoreAndLevel::getCannonGameTimerCount(const std::string& levelKey) const {
    return level(levelKey) ? level(levelKey)->intForKey("GameCountDownTime") : 0;
}

bool ScoreAndLevel::saveTheLevelEditor() {
    trace("saveTheLevelEditor");
    if (!levels || cacheFolder().empty()) return false;
    // The file has the name readTheLevelEditor looks for in the cache. Once written, it is used in
    // place of the packaged layouts, not merged with them.
    return Utility::writeDictToFile(levels, cacheFolder() + kLevelFile);
}

void ScoreAndLevel::setValueForLevelArrayAtIndex(int index) {
    trace("setValueForLevelArrayAtIndex");
    // An index outside the marks, such as -1 or 10, is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= playedMarks->count()) return;
    playedMarks->replaceObjectAtIndex(static_cast<std::size_t>(index), String::create("1"));
}

bool ScoreAndLevel::isAllLevelPlayedInCurrentSession() const {
    // One mark other than "1" is enough for false, so all ten must have been set since the last
    // reset.
    for (engine::Ref* mark : *playedMarks) {
        if (static_cast<String*>(mark)->getString() != "1") return false;
    }
    return true;
}

void ScoreAndLevel::resetLevelPlayedArr() {
    trace("resetLevelPlayedArr");
    playedMarks->removeAllObjects();
    for (int i = 0; i < kPlayedMarks; ++i) playedMarks->addObject(String::create("0"));
}

// The names double as keys in the score table, so they must match the file. Modes other than 2 and
// 3 count as free play.
std::string ScoreAndLevel::returnGameMode() const {
    switch (gameMode) {
        case 2: return "Ticket_Stubs";
        case 3: return "Premium_Currency";
        default: return "Free_To_Play";
    }
}

namespace {
// The last threshold of the mode's table that the score reaches.
Dictionary* scoreStep(const char* table, const std::string& mode, int score) {
    // The table is read through PropertyList on each lookup and not kept by the store, so callers
    // take what they need from the step at once.
    Dictionary* scores = engine::PropertyList::dictionaryWithContentsOfFile("Score.plist");
    Dictionary* byMode = scores ? scores->objectForKeyAs<Dictionary>(table) : nullptr;
    Array* steps = byMode ? byMode->objectForKeyAs<Array>(mode) : nullptr;
    Dictionary* found = nullptr;
    for (std::size_t i = 0; steps && i < steps->count(); ++i) {
        Dictionary* step = steps->objectAtIndexAs<Dictionary>(i);
        // Later matches replace earlier ones, so the steps must be in ascending order. With steps
        // at 0, 100 and 250, a score of 180 gives the step at 100; a score below the first step
        // gives null.
        if (step && step->intForKey("Score") <= score) found = step;
    }
    return found;
}
}  // namespace

int ScoreAndLevel::getVisitorCount(int score) {
    trace("getVisitorCount");
    Dictionary* step = scoreStep("Visitor", returnGameMode(), score);
    // Both the step reached and its visitor count are remembered, and both fall to 0 when no step
    // matches.
    visitorStep = step ? step->intForKey("Score") : 0;
    visitorTotal = step ? step->intForKey("VisitorCount") : 0;
    return visitorTotal;
}

std::string ScoreAndLevel::getTitleForScore(int score) const {
    trace("getTitleForScore");
    Dictionary* step = scoreStep("Score", returnGameMode(), score);
    return step ? step->stringForKey("Title") : std::string();
}

// The event is autoreleased, so a caller that holds on to it must retain it.
Dictionary* ScoreAndLevel::logEventForLevelCompletion(int levelNumber) const {
    trace("logEventForLevelCompletion");
    Dictionary* event = Dictionary::create();
    event->setString("CannonGame", "gameName");
    event->setString(std::to_string(levelNumber), "miniGameLevel");
    event->setString(settings ? settings->stringForKey("Level_Done") : "0", "allLevelsCompleted");
    return event;
}

int ScoreAndLevel::getlevelDetails() const {
    trace("getlevelDetails");
    if (cacheFolder().empty()) return 1;
    Dictionary* d = engine::PropertyList::dictionaryWithContentsOfFile(cacheFolder() + "Level");
    // Level 1 is the answer when the cache, the file or its key is missing.
    return d && d->hasKey("Level") ? d->intForKey("Level") : 1;
}
