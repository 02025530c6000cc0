#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// A hint that the hint timer rotates through (group "oc38").
class HintLoopsEntity : public engine::Ref {
public:
    explicit HintLoopsEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getLabel() const { return label; }
    virtual std::string getCode() const { return code; }
    virtual std::string getCategoryCode() const { return "oc38"; }
    virtual int getCategoryType() const { return 13; }
    virtual bool getStatus() const { return status; }
    virtual std::string getDescription() const { return description; }
    // The player level at which the hint is shown.
    virtual int getLevelID() const { return levelId; }

private:
    std::string label;
    std::string code;
    std::string description;
    bool status = false;
    int levelId = 0;
};
