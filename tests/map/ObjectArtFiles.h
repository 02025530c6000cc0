#pragma once

#include <string>
#include <vector>

// Object art written into a test's cache folder "Images": plain pictures of one colour and frame
// lists whose frames lie side by side on their sheet.
namespace objectart {

// A w x h picture; false when it could not be written.
bool writePicture(const std::string& path, int w, int h);
// NAME.plist and NAME.png: `frames` frames of w x h named in that order.
bool writeFrameList(const std::string& base, const std::vector<std::string>& frames, int w, int h);
// A property list without a "frames" dictionary.
bool writeEmptyList(const std::string& path);

}  // namespace objectart
