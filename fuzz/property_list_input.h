#pragma once

// The body the two property-list targets share; they differ in their seed corpora only.

#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/data/PropertyList.h"
#include "support/FuzzSupport.h"

inline int readPropertyList(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    if (engine::Ref* root = engine::PropertyList::createRetainedWithData(data, size)) root->release();
    // The file reader takes the same bytes the same way.
    const std::string path = fuzz::root() + "list.plist";
    fuzz::writeFile(path, data, size);
    engine::PropertyList::createWithContentsOfFile(path);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
