#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// One purchase by which the buildable area grows (group "oc32"): the L band or a patch of a ring.
class ExpansionEntity : public engine::Ref {
public:
    explicit ExpansionEntity(engine::Dictionary* entry);
    // Also needs the price at "cost" -> first entry -> "cost".
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCategoryCode() const { return "oc32"; }
    virtual int getCategoryType() const { return 11; }
    virtual std::string getCode() const { return code; }
    virtual std::string getLabel() const { return label; }
    virtual bool getStatus() const { return status; }
    virtual int getUnlockedAtLevel() const { return unlockedAtLevel; }
    // The ring of patches the entry belongs to.
    virtual int getExpansionLevel() const { return expansionLevel; }
    // The patch within its ring.
    virtual int getBlockId() const { return blockId; }
    virtual int getCostInBananas() const { return costInBananas; }
    virtual int getCostInTickets() const { return costInTickets; }

private:
    std::string code;
    std::string label;
    bool status = false;
    int unlockedAtLevel = 0;
    int expansionLevel = 0;
    int blockId = 0;
    int costInBananas = 0;
    int costInTickets = 0;
};
