#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// A banana pack sold in the platform store (group "oc29").
class BananasEntity : public engine::Ref {
public:
    explicit BananasEntity(engine::Dictionary* entry);
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCategoryCode() const { return "oc29"; }
    virtual int getCategoryType() const { return 7; }
    virtual std::string getCode() const { return code; }
    virtual std::string getLabel() const { return label; }
    virtual bool getStatus() const { return status; }
    virtual int getRequiredLevel() const { return requiredLevel; }
    // The pack's product id in the platform store.
    virtual std::string getInAppIdentifier() const { return inAppIdentifier; }
    virtual std::string getText() const { return text; }
    // Bananas in the pack.
    virtual int getQuantity() const { return quantity; }
    virtual double getPrice() const { return price; }
    // The pack's name is its "text" as well.
    virtual std::string getName() const { return text; }
    virtual int getOrder() const { return order; }

private:
    std::string code;
    std::string label;
    std::string text;
    std::string inAppIdentifier;
    bool status = false;
    int requiredLevel = 0;
    int quantity = 0;
    double price = 0;
    int order = 0;
};
