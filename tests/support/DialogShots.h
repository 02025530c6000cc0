#pragma once

#include <string>

// The folder the screenshot tests keep their pictures in for a look (made if missing), with
// its trailing slash.
std::string dialogShotFolder();
