/*
 * Holds the code, active flag and unlock level of a map character, in protected fields so that
 * SpecialCharactersEntity can set the level once this constructor has run.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// A character that walks the circus map (group "oc35").
class CharactersEntity : public engine::Ref {
public:
    explicit CharactersEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCode() const { return code; }
    virtual int getUnlockedAtLevel() const { return unlockedAtLevel; }
    virtual std::string getCategoryCode() const { return "oc35"; }
    virtual int getCategoryType() const { return 9; }
    virtual bool getIsActive() const { return isActive; }

protected:
    std::string code;
    // Stays 1 unless a derived constructor finds a level.
    int unlockedAtLevel = 1;
    bool isActive = false;
};
