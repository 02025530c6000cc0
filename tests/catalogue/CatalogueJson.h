#pragma once

#include <string>

#include "shell/TempFolder.h"
#include "engine/base/Dictionary.h"
#include "shell/CustomDictionary.h"

// Catalogue entries written as JSON text in a test and read back as the game's data tree.
class CatalogueJson {
public:
    // One reference owned by the caller; null when the text does not parse.
    engine::Dictionary* tree(const std::string& json) {
        folder_.write("entry.json", json);
        return CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(folder_.file("entry.json"));
    }
    std::string writeFile(const std::string& name, const std::string& json) {
        folder_.write(name, json);
        return folder_.file(name);
    }

private:
    TempFolder folder_;
};
