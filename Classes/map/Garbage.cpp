/*
 * Builds the plain record of one litter kind; strings taken by value are moved into place, not
 * copied again.
 */
#include "map/Garbage.h"

#include <utility>

Garbage::Garbage(int r, int c, std::string name, std::string text, std::string category, int duration)
    : rows(r),
      cols(c),
      objectName(std::move(name)),
      label(std::move(text)),
      categoryId(std::move(category)),
      constructionDuration(duration) {}

Garbage::~Garbage() = default;
