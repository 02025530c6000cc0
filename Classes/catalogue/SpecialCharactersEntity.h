#pragma once

#include "catalogue/CharactersEntity.h"

// A character that belongs to an act and stays off the map while that act stands on it
// (group "oc36").
class SpecialCharactersEntity : public CharactersEntity {
public:
    explicit SpecialCharactersEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    std::string getCategoryCode() const override { return "oc36"; }
    int getCategoryType() const override { return 10; }
    // The category part of "sideshow" (the text before its last "-").
    virtual std::string getActsCategoryCode() const { return actsCategoryCode; }
    virtual std::string getActsObjectCode() const { return actsObjectCode; }

private:
    std::string actsCategoryCode;
    std::string actsObjectCode;
};
