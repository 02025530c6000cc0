// Saved objects come back to life: their saved state with the time away caught up, or, when the
// Java side asks for it, with every running timer ended.
#include <cstdint>

#include "catalogue/BaseEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "map/ActsGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/DecorGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapLayer.h"
#include "net/JavaBridge.h"
#include "save/SessionFiles.h"

using engine::Array;
using engine::Dictionary;

namespace {
// Brings a freshly created object to the state its saved record describes. The update methods
// choose between two routes by the reset flag: the restore functions weigh the saved time stamps
// against the object's durations and credit the offline totals, while the reset functions ignore
// time and move the object on at once. Decor, fun objects and acts share one pair of functions,
// and business and food stalls share another that also matches saved products to the stall's lines
// by code. Durations, store object and product lines must be in place beforehand.
constexpr int kPoints = 2;

// Adds as unsigned so that the result wraps as the clock does, where a signed overflow would be
// undefined. For example, 2147483000 + 1000 gives -2147483296.
int32_t sum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// More than `duration` has passed since `start`; equality has not ended it. A file saved longer
// ago than the clock spans has ended every timer.
bool hasPassed(int32_t start, int32_t duration) {
    if (MapLayer::getInstance()->savedLongAgo) return true;
    // With a duration of 60000, an elapsed time of 60000 is still running and 60001 has ended.
    return BaseGameLayer::elapsedMillis(BaseGameLayer::getCurrentTimeinMillis(), start) > duration;
}

// Null stands both for a missing record and for one without products; the loops that use it treat
// null as an empty list.
Array* productRecords(const Dictionary* record) {
    return record ? record->objectForKeyAs<Array>("products_data") : nullptr;
}

// Visits each product record in the saved state `state`.
template <typename Visit>
void eachProductRecord(const Dictionary* record, int state, Visit visit) {
    Array* records = productRecords(record);
    for (std::size_t i = 0; records && i < records->count(); ++i) {
        auto* product = dynamic_cast<Dictionary*>(records->objectAtIndex(i));
        // Entries that are not dictionaries are passed over, and a product without a saved state
        // is read as -1.
        if (product && SessionFiles::integer(product, "productState", -1) == state) visit(product);
    }
}

// Returns the first line with this code, or null when the stall does not carry the product, in
// which case callers ignore the saved entry. Ready and selling entries use this, while cooking
// entries go through eachProduct and reach every line with the code.
BusinessProduct* firstProduct(StallGameObject* stall, const std::string& code) {
    Array* lines = stall->getProducts();
    for (std::size_t i = 0; lines && i < lines->count(); ++i) {
        auto* product = dynamic_cast<BusinessProduct*>(lines->objectAtIndex(i));
        if (product && product->getCode() == code) return product;
    }
    return nullptr;
}

template <typename Visit>
void eachProduct(StallGameObject* stall, const std::string& code, Visit visit) {
    Array* lines = stall->getProducts();
    for (std::size_t i = 0; lines && i < lines->count(); ++i) {
        auto* product = dynamic_cast<BusinessProduct*>(lines->objectAtIndex(i));
        if (product && product->getCode() == code) visit(product);
    }
}

// A missing code becomes an empty string, which is then compared like any other, so callers need
// no null check.
std::string codeOf(const Dictionary* product) {
    const engine::String* code = product->valueForKey("productCode");
    return code ? code->getString() : std::string();
}

// Restores the remaining makes along with the state, since a selling product can be partly sold.
// Other products keep the state loadProducts left them in.
void restoreSelling(StallGameObject* stall, const Dictionary* record) {
    eachProductRecord(record, BusinessProduct::kSelling, [&](Dictionary* saved) {
        if (BusinessProduct* product = firstProduct(stall, codeOf(saved))) {
            product->setCurrentMakes(SessionFiles::integer(saved, "productCurrentMakes"));
            product->setProductState(BusinessProduct::kSelling);
        }
    });
}

void restoreReady(StallGameObject* stall, const Dictionary* record) {
    eachProductRecord(record, BusinessProduct::kReady, [&](Dictionary* saved) {
        if (BusinessProduct* product = firstProduct(stall, codeOf(saved)))
            product->setProductState(BusinessProduct::kReady);
    });
}

// Credits one collection, however long the absence: an object that collects every 5 minutes still
// earns a single income after an hour. Without a catalogue entry nothing is credited, but the
// object becomes ready all the same.
void readyStep(MapLayer* map, AttractionGameObject* object) {
    if (BaseEntity* entity = object->getEntity()) {
        map->addOfflineScores(entity->getRecurringIncome(), entity->getRecurringIncomeType());
        map->addOfflineScores(entity->getIncomePoints(), kPoints);
    }
    object->setObjectState(3);
    object->render();
}

// An object can pass through two stages in one call. Saved in state 1 at 1000000 with a build time
// of 600000 and a collection time of 300000, it is still building at 1500000, collecting since
// 1600000 when loaded at 1700000, and ready at 2000000. A missing or unknown state leaves the
// object as it was created.
void restoreAttraction(MapLayer* map, AttractionGameObject* object, const Dictionary* record) {
    const int s = SessionFiles::integer(record, "objState", -1);
    const int32_t t = SessionFiles::clock(record, "objTimeStamp");
    const int32_t build = object->GetconstructionDuration();
    const int32_t collect = object->getCollectionDuration();
    switch (s) {
        case 1:
            if (!hasPassed(t, build)) {
                object->setStartTime(t);
                object->setObjectState(1);
                object->render();
                return;
            }
            // Building ended during the absence, so its income is due whether or not the
            // collection time has run out as well.
            object->addConstructionIncome(object->getEntity(), false);
            // Collecting counts from the moment building ended, not from the load, so the time
            // away counts towards it.
            object->setStartTime(sum(t, build));
            // A collection time of 0 means the object never becomes ready. Without the first test,
            // the smallest elapsed time would already exceed 0 and credit an income.
            if (collect == 0 || !hasPassed(sum(t, build), collect)) {
                object->setObjectState(2);
                object->render();
                return;
            }
            readyStep(map, object);
            return;
        case 2:
            if (collect == 0 || !hasPassed(t, collect)) {
                object->setStartTime(t);
                object->setObjectState(2);
                object->render();
                return;
            }
            readyStep(map, object);
            return;
        case 3:
            // An object saved as ready takes the same step, so its income enters this load's
            // totals too.
            readyStep(map, object);
            return;
        default:
            return;
    }
}

// Moves the object on without looking at its time stamp: state 1 becomes 2, and states 2 and 3 end
// as 3. Nothing is added to the offline totals.
void resetAttraction(AttractionGameObject* object, const Dictionary* record) {
    const int s = SessionFiles::integer(record, "objState", -1);
    if (s == 1) {
        object->addConstructionIncome(object->getEntity(), false);
        // The saved time stamp is not used on this route, so collecting starts at the present
        // moment.
        object->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
        object->setObjectState(2);
        object->render();
    } else if (s == 2 || s == 3) {
        object->setObjectState(3);
        object->render();
    }
}

void setPending(StallGameObject* stall, const Dictionary* record) {
    // The pending amounts start at 0; a key that is there replaces its amount.
    struct Key {
        const char* name;
        int currency;
    } keys[] = {{"pendingTickets", 0}, {"pendingBananas", 1}, {"pendingPoints", 2}};
    for (const Key& key : keys) {
        if (!record->hasKey(key.name)) continue;
        const int have = key.currency == 0   ? stall->getPendingTickets()
                         : key.currency == 1 ? stall->getPendingBananas()
                                             : stall->getPendingPoints();
        // The update takes a change and not a new amount, so the difference is passed. With 40
        // saved and 0 held it adds 40; had 15 been there already, it would add 25 and still end at
        // 40.
        stall->updatePendingScores(SessionFiles::integer(record, key.name) - have, key.currency);
    }
}

// Pending amounts are restored and credited before the state is looked at, so they count even for
// a stall whose state is missing or unknown. The amounts must be set first, because the totals are
// read back from the stall.
void restoreStall(MapLayer* map, StallGameObject* stall, BaseEntity* entity, const Dictionary* record) {
    const int s = SessionFiles::integer(record, "objState", -1);
    const int32_t t = SessionFiles::clock(record, "objTimeStamp");
    setPending(stall, record);
    map->addOfflineScores(stall->getPendingPoints(), 2);
    map->addOfflineScores(stall->getPendingBananas(), 1);
    map->addOfflineScores(stall->getPendingTickets(), 0);
    switch (s) {
        case 1:
            // A finished stall goes to state 2 and gets its construction income; an unfinished one
            // keeps its saved start, so the time away counts towards building.
            if (hasPassed(t, stall->GetconstructionDuration())) {
                stall->setObjectState(2);
                stall->addConstructionIncome(entity, false);
            } else {
                stall->setStartTime(t);
                stall->setObjectState(1);
            }
            stall->render();
            return;
        case 2:
            restoreSelling(stall, record);
            stall->setObjectState(2);
            stall->render();
            return;
        case 3: {
            // State 2 is only the starting point. Each cooking product found below changes it to 4
            // when done or 3 when still cooking, so the last one visited decides: a finished
            // product followed by an unfinished one leaves the stall in 3.
            stall->setObjectState(2);
            Array* records = productRecords(record);
            for (std::size_t i = 0; records && i < records->count(); ++i) {
                auto* saved = dynamic_cast<Dictionary*>(records->objectAtIndex(i));
                if (!saved) continue;
                const int state = SessionFiles::integer(saved, "productState", -1);
                if (state == BusinessProduct::kCooking) {
                    const int32_t p = SessionFiles::clock(saved, "productStartTime");
                    eachProduct(stall, codeOf(saved), [&](BusinessProduct* product) {
                        if (hasPassed(p, product->getCookingDuration())) {
                            // Experience is credited only for products that finished cooking
                            // during the absence, and only when the product has a catalogue entry.
                            if (ProductsEntity* kind = product->getStoreObject())
                                map->addOfflineScores(kind->getXP(), 2);
                            product->setProductState(BusinessProduct::kReady);
                            stall->setObjectState(4);
                        } else {
                            product->setProductState(BusinessProduct::kCooking);
                            // The saved start is kept, so a product that needs 600000 ms and began
                            // 400000 ms ago has 200000 left. The stall takes over the same start
                            // and duration, because its own timer follows the product.
                            product->setStartTime(p);
                            stall->setStartTime(p);
                            stall->setObjectState(3);
                            stall->setEventDuration(product->getCookingDuration());
                        }
                        stall->render();
                    });
                } else if (state == BusinessProduct::kSelling) {
                    // Selling entries are handled in the same pass, in file order, and do not
                    // change the stall's state.
                    if (BusinessProduct* product = firstProduct(stall, codeOf(saved))) {
                        product->setCurrentMakes(SessionFiles::integer(saved, "productCurrentMakes"));
                        product->setProductState(BusinessProduct::kSelling);
                    }
                }
            }
            return;
        }
        case 4:
            stall->setObjectState(4);
            stall->render();
            restoreReady(stall, record);
            // Runs after the ready entries and works on the same first line, so when one code was
            // saved both as ready and as selling, selling is what remains.
            restoreSelling(stall, record);
            return;
        default:
            return;
    }
}

// Follows the same states as restoreStall but takes no map and reads no time stamp, so it credits
// no offline scores and leaves the pending amounts alone.
void resetStall(StallGameObject* stall, BaseEntity* entity, const Dictionary* record) {
    const int s = SessionFiles::integer(record, "objState", -1);
    switch (s) {
        case 1:
            // Building counts as done whatever time was left, and the construction income is still
            // given.
            stall->setObjectState(2);
            stall->addConstructionIncome(entity, false);
            stall->render();
            return;
        case 2:
            restoreSelling(stall, record);
            stall->setObjectState(2);
            stall->render();
            return;
        case 3: {
            stall->setObjectState(2);
            Array* records = productRecords(record);
            for (std::size_t i = 0; records && i < records->count(); ++i) {
                auto* saved = dynamic_cast<Dictionary*>(records->objectAtIndex(i));
                if (!saved) continue;
                const int state = SessionFiles::integer(saved, "productState", -1);
                if (state == BusinessProduct::kCooking) {
                    // Every line with this code becomes ready at once, however long it still had
                    // to cook. The stall follows into state 4, and its bubble is updated to match.
                    eachProduct(stall, codeOf(saved), [&](BusinessProduct* product) {
                        product->setProductState(BusinessProduct::kReady);
                        stall->setObjectState(4);
                        stall->render();
                        stall->updateObjectBubble(4);
                    });
                } else if (state == BusinessProduct::kSelling) {
                    // Selling has no timer to end, so these entries are restored just as on the
                    // normal route.
                    if (BusinessProduct* product = firstProduct(stall, codeOf(saved))) {
                        product->setCurrentMakes(SessionFiles::integer(saved, "productCurrentMakes"));
                        product->setProductState(BusinessProduct::kSelling);
                    }
                }
            }
            return;
        }
        case 4:
            stall->setObjectState(4);
            stall->render();
            stall->updateObjectBubble(4);
            restoreReady(stall, record);
            restoreSelling(stall, record);
            return;
        default:
            return;
    }
}
}  // namespace

// Called while the object is still outside the layer and without a position, so the render calls
// on either route must not depend on either. A missing object or record leaves everything as it
// is.
void MapLayer::updateDecorObjectState(DecorGameObject* object, Dictionary* record) {
    if (!object || !record) return;
    if (getResetObjectsFlag()) return resetDecorObjectState(object, record);
    restoreAttraction(this, object, record);
}

void MapLayer::updateFunObjectState(FunGameObject* object, Dictionary* record) {
    if (!object || !record) return;
    if (getResetObjectsFlag()) return resetFunObjectState(object, record);
    restoreAttraction(this, object, record);
}

void MapLayer::updateActsObjectState(ActsGameObject* object, Dictionary* record) {
    if (!object || !record) return;
    if (getResetObjectsFlag()) return resetActsObjectState(object, record);
    restoreAttraction(this, object, record);
}

// The stall's own store object serves as the catalogue entry for its construction income, so
// setStoreObject must have been called before.
void MapLayer::updateBusinessObjectState(BusinessGameObject* object, Dictionary* record) {
    if (!object || !record) return;
    if (getResetObjectsFlag()) return resetBusinessObjectState(object, record);
    restoreStall(this, object, static_cast<BaseEntity*>(object->getStoreObject()), record);
}

void MapLayer::updateFoodObjectState(FoodGameObject* object, Dictionary* record) {
    if (!object || !record) return;
    if (getResetObjectsFlag()) return resetFoodObjectState(object, record);
    restoreStall(this, object, static_cast<BaseEntity*>(object->getStoreObject()), record);
}

// Both arguments must be valid here, because the shared function uses them unchecked; the update
// method tests them before it calls.
void MapLayer::resetDecorObjectState(DecorGameObject* object, Dictionary* record) {
    resetAttraction(object, record);
}
void MapLayer::resetFunObjectState(FunGameObject* object, Dictionary* record) {
    resetAttraction(object, record);
}
void MapLayer::resetActsObjectState(ActsGameObject* object, Dictionary* record) {
    resetAttraction(object, record);
}

// Tests its arguments itself, unlike the three above, because the store object is fetched from the
// stall before resetStall is entered.
void MapLayer::resetBusinessObjectState(BusinessGameObject* object, Dictionary* record) {
    if (object && record) resetStall(object, static_cast<BaseEntity*>(object->getStoreObject()), record);
}

void MapLayer::resetFoodObjectState(FoodGameObject* object, Dictionary* record) {
    if (object && record) resetStall(object, static_cast<BaseEntity*>(object->getStoreObject()), record);
}
