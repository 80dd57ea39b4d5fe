#include "platform/ascii_prefix.h"

#include <gtest/gtest.h>

#include <string>

using torvane::platform::NarrowAsciiPrefix;
using torvane::platform::NarrowAsciiPrefixPortable;

// The run is found wherever the first other character falls: inside, at the edge of and after a
// block of sixteen, eight or four, and not at all; the vector and the portable code answer alike.
TEST(NarrowAsciiPrefix, StopsAtTheFirstCharacterAboveAscii) {
    for (auto* narrow : {&NarrowAsciiPrefix, &NarrowAsciiPrefixPortable}) {
        for (const size_t length : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 31u, 32u, 33u, 45u}) {
            for (size_t other = 0; other <= length; ++other) {
                std::u16string text;
                for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(u'!' + i % 90));
                if (other < length) text[other] = other % 2 ? u'\u0080' : u'\u4e2d';
                std::string out(length, '#');
                ASSERT_EQ(narrow(text, out.data()), other) << length << " " << other;
                for (size_t i = 0; i < other; ++i) ASSERT_EQ(out[i], static_cast<char>(text[i])) << i;
            }
        }
        std::string out(1, '#');
        EXPECT_EQ(narrow(u"\u007f", out.data()), 1u);  // the last ASCII character
        EXPECT_EQ(out, "\x7f");
    }
}
