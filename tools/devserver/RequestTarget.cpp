/*
 * Splits a raw request target into a decoded path and its parameters, which param() looks up,
 * giving an empty string for a missing key. Splitting comes before decoding, so an encoded '&' or
 * '=' stays part of its value.
 */
#include "RequestTarget.h"

#include "net/UrlCodec.h"

RequestTarget RequestTarget::parse(const std::string& raw) {
    RequestTarget target;
    std::string::size_type split = raw.find('?');
    if (split == std::string::npos) split = raw.find('&');
    target.path = UrlCodec::decode(raw.substr(0, split));
    if (split == std::string::npos) return target;
    std::string query = raw.substr(split + 1);
    std::string::size_type start = 0;
    while (start <= query.size()) {
        std::string::size_type amp = query.find('&', start);
        if (amp == std::string::npos) amp = query.size();
        std::string pair = query.substr(start, amp - start);
        if (!pair.empty()) {
            // Only the first '=' divides: "a=b=c" gives "a" the value "b=c", and a bare "a" gets
            // an empty value.
            std::string::size_type eq = pair.find('=');
            std::string key = UrlCodec::decode(pair.substr(0, eq));
            std::string value = eq == std::string::npos ? std::string() : UrlCodec::decode(pair.substr(eq + 1));
            target.params.emplace(key, value);
        }
        start = amp + 1;
    }
    return target;
}

std::string RequestTarget::param(const std::string& key) const {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}
