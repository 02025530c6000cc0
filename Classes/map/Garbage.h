#pragma once

#include <string>

#include "engine/base/Ref.h"

// The litter described as a placeable kind: one tile, its quest code and its category.
class Garbage : public engine::Ref {
  public:
    Garbage(int rows, int cols, std::string objectName, std::string label, std::string categoryId,
            int constructionDuration);
    ~Garbage() override;

    int getRows() const { return rows; }
    int getCols() const { return cols; }
    const std::string& getObjectName() const { return objectName; }
    const std::string& getLabel() const { return label; }
    const std::string& getCategoryId() const { return categoryId; }
    int getConstructionDuration() const { return constructionDuration; }
    // Litter is never built: the duration stays what it was made with.
    void setConstructionDuration(int) {}

  private:
    int rows;
    int cols;
    std::string objectName;
    std::string label;
    std::string categoryId;
    int constructionDuration;
};
