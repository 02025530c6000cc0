#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// A conversion of bananas into tickets (group "oc30").
class CurrencyConversionEntity : public engine::Ref {
public:
    explicit CurrencyConversionEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCategoryCode() const { return "oc30"; }
    virtual int getCategoryType() const { return 8; }
    virtual std::string getCode() const { return code; }
    virtual bool getStatus() const { return status; }
    virtual std::string getLabel() const { return label; }
    virtual int getUnlockedAtLevel() const { return unlockedAtLevel; }
    virtual std::string getName() const { return name; }
    // Tickets given.
    virtual int getQuantity() const { return quantity; }
    virtual std::string getText() const { return text; }
    // Price in bananas.
    virtual int getCostvalue() const { return costValue; }
    // No key orders conversions: they keep catalogue order, which ingestion numbers from 1.
    virtual int getOrder() const { return order; }
    void setOrder(int value) { order = value; }

private:
    std::string code;
    std::string label;
    std::string name;
    std::string text;
    bool status = false;
    int unlockedAtLevel = 0;
    int quantity = 0;
    int costValue = 0;
    int order = 0;
};
