/*
 * Checks that UrlCodec's encode and decode undo each other for all 256 byte values, and that
 * decode leaves broken escapes alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/UrlCodec.h"

TEST(UrlCodec, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string encoded = UrlCodec::encode(all);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
              std::string::npos);
    EXPECT_EQ(UrlCodec::decode(encoded), all);
    EXPECT_EQ(UrlCodec::encode("dev-42.A_b~"), "dev-42.A_b~");
}

// In "%%41" the first % lacks two hex digits and stays; decoding resumes at the next character,
// giving "%A".
TEST(UrlCodec, MalformedEscapesStayAsTheyAre) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"100%", "100%"}, {"%4", "%4"}, {"a%zz", "a%zz"}, {"%%41", "%A"}, {"%4g%41", "%4gA"}, {"%2f..%2F", "/../"},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlCodec::decode(c.text), c.decoded) << c.text;
}
