#pragma once

#include <string>

// A walking character's art as its pack unpacks it into a cache's "Images" folder: the sheets
// NAME_1_1 and NAME_1_2 with `walk` frames each, NAME_2_3 with `greet` frames (none when 0) and,
// when asked, the greeting sound NAME_sound.wav. Frames are w x h, side by side on their sheet.
namespace charactersheets {

struct Art {
    int walk = 8;
    int greet = 6;
    bool sound = true;
    int w = 40;
    int h = 80;
};

// `folder` ends in "/" and exists; false when a file could not be written.
bool write(const std::string& folder, const std::string& name, const Art& art = Art());
// A sheet whose frame list holds no frame.
bool writeEmpty(const std::string& plist);

}  // namespace charactersheets
