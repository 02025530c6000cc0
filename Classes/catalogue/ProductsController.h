#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
}
class ProductsEntity;

// Holds every stall product of the catalogue, in catalogue order, for the whole run.
class ProductsController : public engine::Ref {
public:
    static ProductsController* getInstance();

    virtual engine::Array* getProductsArray() const { return products; }

    // The products of one stall in display order (orders 1, 2, 3, ... up to the first gap);
    // autoreleased.
    engine::Array* productsForGameEntity(const std::string& stallCode) const;
    // The first product with exactly this code, or null.
    ProductsEntity* getProduct(const std::string& code) const;
    // Recomputes every product for the wallet's current level.
    void updateProducts();

private:
    ProductsController();
    ~ProductsController() override;
    engine::Array* products = nullptr;
};
