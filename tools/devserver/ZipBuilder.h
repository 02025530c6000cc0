#pragma once

#include <string>

#include "ServerContent.h"

// Builds the zip answers in memory, through the game's own zip writer and a scratch folder.
class ZipBuilder {
public:
    explicit ZipBuilder(std::string scratchFolder);

    // False when a file cannot be read or the archive cannot be written. With climbing set,
    // one more entry "../escaped.txt" follows the real ones.
    bool build(const ServerContent::Files& files, bool climbing, std::string& bytes) const;

private:
    std::string scratch_;
};
