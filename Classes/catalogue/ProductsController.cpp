/*
 * Answers queries on one shared product array by linear scans: by stall, by product code, or over
 * the whole array to refresh costs. Null slots and objects of another kind are passed over. The
 * controller holds its own reference to the array from construction to destruction.
 */
#include "catalogue/ProductsController.h"

#include "engine/base/Array.h"
#include "catalogue/ProductsEntity.h"

using engine::Array;

ProductsController* ProductsController::getInstance() {
    // Created on the first call and not released here, so the array outlives its users.
    static ProductsController* instance = new ProductsController();
    return instance;
}

ProductsController::ProductsController() : products(Array::createRetained()) {}

ProductsController::~ProductsController() { engine::safeRelease(products); }

Array* ProductsController::productsForGameEntity(const std::string& stallCode) const {
    Array* own = Array::createRetained();
    for (std::size_t i = 0; i < products->count(); ++i) {
        ProductsEntity* product = products->objectAtIndexAs<ProductsEntity>(i);
        if (product && product->getParentID() == stallCode) own->addObject(product);
    }
    Array* result = Array::create();
    int wanted = 1;
    // Each pass places at least one product or nothing more can be placed, so count() passes are
    // enough. Orders 3, 1, 2 give 1 and 2 in the first pass and 3 in the second. Of two products
    // with the same order only the first is taken, as wanted has moved on.
    for (std::size_t pass = 0; pass < own->count(); ++pass) {
        for (std::size_t i = 0; i < own->count(); ++i) {
            ProductsEntity* product = own->objectAtIndexAs<ProductsEntity>(i);
            if (product->getRenderingOrder() == wanted) {
                result->addObject(product);
                ++wanted;
            }
        }
    }
    own->release();
    return result;
}

ProductsEntity* ProductsController::getProduct(const std::string& code) const {
    for (std::size_t i = 0; i < products->count(); ++i) {
        ProductsEntity* product = products->objectAtIndexAs<ProductsEntity>(i);
        if (product && product->getCode() == code) return product;
    }
    return nullptr;
}

void ProductsController::updateProducts() {
    for (std::size_t i = 0; i < products->count(); ++i) {
        if (ProductsEntity* product = products->objectAtIndexAs<ProductsEntity>(i)) product->updateCosts();
    }
}
