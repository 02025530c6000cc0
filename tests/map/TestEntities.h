/*
 * Supplies catalogue records whose prices, incomes and label are plain public fields, so a test
 * can set them without catalogue data. The template overrides the getters of whichever entity it
 * derives from and answers from those fields at each call, so a change made after make() takes
 * effect at once. Getters it does not override still work on the empty dictionary given to the
 * base.
 */
#pragma once

#include <string>

#include "catalogue/ActsEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FunEntity.h"
#include "engine/base/Dictionary.h"

// Catalogue records with the prices and incomes a test sets, whatever the catalogue says.
template <class Entity>
class PricedEntity : public Entity {
  public:
    static PricedEntity* make() {
        auto* e = new PricedEntity(engine::Dictionary::create());
        // The caller gets no reference of its own and must retain the record, or hand it to an
        // owner, to keep it beyond the autorelease pool.
        e->autorelease();
        return e;
    }
    std::string getLabel() const override { return label; }
    int getCheatCost() const override { return cheat; }
    int getCheatCostType() const override { return cheatType; }
    int getIncome() const override { return income; }
    int getIncomeCostType() const override { return incomeType; }
    int getIncomePoints() const override { return incomePoints; }
    int getRecurringIncome() const override { return recurring; }
    int getRecurringIncomeType() const override { return recurringType; }
    int getRecurringIncomePoints() const override { return recurringPoints; }

    std::string label = "Strongman Bell";
    int cheat = 0, cheatType = 1;
    int income = 0, incomeType = 0, incomePoints = 0;
    int recurring = 20, recurringType = 0, recurringPoints = 2;

  protected:
    explicit PricedEntity(engine::Dictionary* entry) : Entity(entry) {}
};

class ReversingActsEntity : public PricedEntity<ActsEntity> {
  public:
    // Hides the base make(), which would build a plain PricedEntity without the reverse flag.
    static ReversingActsEntity* make(bool reverse) {
        auto* e = new ReversingActsEntity(engine::Dictionary::create());
        e->reverse = reverse;
        e->autorelease();
        return e;
    }
    bool getIsHavingReverseAnimation() const override { return reverse; }
    bool reverse = false;

  private:
    using PricedEntity<ActsEntity>::PricedEntity;
};
