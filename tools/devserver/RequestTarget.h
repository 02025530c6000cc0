#pragma once

#include <map>
#include <string>

// A raw request target split into its path and query values. The client's image-pack request
// starts its query with "&" instead of "?", so when there is no "?" the first "&" ends the path.
struct RequestTarget {
    std::string path;
    std::map<std::string, std::string> params;  // decoded; the first of repeated keys wins

    static RequestTarget parse(const std::string& raw);
    std::string param(const std::string& key) const;
    bool has(const std::string& key) const { return params.count(key) != 0; }
};
