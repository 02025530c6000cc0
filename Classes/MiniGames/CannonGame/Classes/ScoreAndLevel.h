#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class GameWorld;

// The mini-game's process-wide store: the ten level layouts, the mini-game's own settings, the
// running show's score and each level's high score, where the current level sits in the mode's
// list, and which mini-game screen is open.
class ScoreAndLevel : public engine::Ref {
public:
    static ScoreAndLevel* sharedGameLayer();
    static void destroyInstance();
    static bool exists();

    // Level layouts: the cache copy when it reads and is not empty, else the packaged one. Once.
    void readTheLevelEditor();
    // Settings: the cache folder's "CG_Settings.json", else the packaged "CG_Settings.plist". Once.
    void readSettingsFileOfCannonGame();
    // Decodes "Setting" into the switches (set bits only) and applies the sound switches.
    void setValueForSet();
    // "Setting" from the switches, in memory.
    void formatAndWrite();
    void completedTutorial();
    // Raises "Level_Done" to level when level is at least 1 and above it.
    void editLevelCompletion(int level);
    bool saveSettingsOfCannonGameIntoFile();

    // Adds a hit's points (5, 10, 15, 25, 50 or 100 only), keeps a new high score in memory and
    // shows both in the HUD; answers the running score.
    int getScoreForPilkoJump(GameWorld* world, const std::string& levelKey, int value);
    int getCannonHighestScoreForLevel(const std::string& levelKey) const;
    int getCurrentScore() const { return currentScore; }
    void resetScore();
    void nextLevel(int unused);

    engine::Array* getBouncyWall(const std::string& levelKey, int unused) const;
    engine::Array* getSideWallDetailArray(const std::string& levelKey) const;
    engine::Array* getBaloonInfoArray(const std::string& levelKey) const;
    engine::Array* getSpecialBaloonInfoArray(const std::string& levelKey) const;
    engine::Dictionary* getBrunda(const std::string& levelKey) const;
    float returnTrampolineBounceValue(const std::string& levelKey) const;
    // "BaloonTime" of the level the world plays.
    float getBaloonReappearTime() const;
    int numberOfLifeAvailable() const { return 3 - livesLost; }
    int getTotalScore() const { return totalScore; }

    // The dormant editor's writers: each replaces one key of one level, in memory.
    void saveBouncyWall(const std::string& levelKey, engine::Array* walls);
    void removeAllBoucyWall(const std::string& levelKey);
    void saveSideWall(const std::string& levelKey, engine::Array* walls);
    void saveBaloonInfoArray(const std::string& levelKey, engine::Array* balloons);
    void saveSpecialBaloonArray(const std::string& levelKey, engine::Array* balloons);
    void saveBrundaPosition(const std::string& levelKey, const engine::Point& position);
    void saveLaunchPad(const std::string& levelKey, const engine::Point& position);
    void saveTrampolineBounceValue(const std::string& levelKey, float bounce);
    void saveBaloonReappearTime(const std::string& levelKey, float seconds);
    void saveCannonGameTimeCount(const std::string& levelKey, int seconds);
    engine::Point returnLauchpadPosition(const std::string& levelKey) const;
    int getCannonGameTimerCount(const std::string& levelKey) const;
    // Writes the layouts to the cache folder's "levelEditor.plist".
    bool saveTheLevelEditor();
    // The played marks of the dormant session rules.
    void setValueForLevelArrayAtIndex(int index);
    bool isAllLevelPlayedInCurrentSession() const;
    void resetLevelPlayedArr();
    // The dormant score-table lookups in the packaged "Score.plist", by the game mode's name.
    int getVisitorCount(int score);
    std::string getTitleForScore(int score) const;
    std::string returnGameMode() const;
    // The analytics record of a finished level; nothing sends it.
    engine::Dictionary* logEventForLevelCompletion(int level) const;
    // The "Level" entry of the cache folder's file "Level", 1 when absent.
    int getlevelDetails() const;
    bool isToShowCheerAnimation() const { return false; }
    void setLevelInDictionary() {}
    // Binary text behind a sign character (" " or "-"), and back.
    static std::string dec2bin(int value);
    static int bin2dec(const std::string& text);

    static std::string levelKeyFor(int level) { return "Level_" + std::to_string(level); }

    engine::Dictionary* getSettings() const { return settings; }
    engine::Dictionary* getLevels() const { return levels; }

    int settingValue = 0;
    bool musicOn = false;
    bool effectsOn = false;
    bool photoOn = false;
    bool isRunning = false;
    bool newHighScore = false;
    bool showEnded = false;
    GameWorld* world = nullptr;  // the running world; not owned
    int totalScore = 0;
    int livesLost = 0;
    int visitorStep = 0;
    int visitorTotal = 0;
    int gameMode = 0;
    int levelIndex = 0;
    int screen = 0;

private:
    ScoreAndLevel();
    ~ScoreAndLevel() override;

    engine::Dictionary* level(const std::string& levelKey) const;
    // The level's dictionary, made when missing (the editor's writers).
    engine::Dictionary* editableLevel(const std::string& levelKey);

    int showCounters[4] = {0, 0, 0, 0};
    int currentScore = 0;
    int scratch = 0;
    engine::Dictionary* settings = nullptr;
    engine::Dictionary* levels = nullptr;
    engine::Array* playedMarks = nullptr;
};
