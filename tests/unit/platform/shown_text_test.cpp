// The start of a text that a text box shows: whole up to the limit, else cut on a boundary that
// splits no surrogate pair and no CR LF pair.
#include <gtest/gtest.h>

#include <string>

#include "platform/shown_text.h"

namespace torvane::platform {
namespace {

constexpr char16_t kHigh = 0xD83D, kLow = 0xDE00;  // U+1F600 as a pair

// `length` code units of letters, with `tail` in place of its last units.
std::u16string Text(size_t length, std::u16string_view tail = {}) {
    std::u16string text(length, u'a');
    text.replace(length - tail.size(), tail.size(), tail);
    return text;
}

TEST(ShownText, CutsALongTextOnACodeUnitBoundaryThatSplitsNoPair) {
    constexpr size_t L = kShownTextLimit;
    const std::u16string pair{kHigh, kLow};
    struct Case {
        const char* what;
        std::u16string text;
        size_t shown;
    } cases[] = {
        {"empty", u"", 0},
        {"one below the limit", Text(L - 1), L - 1},
        {"at the limit", Text(L), L},
        {"one above", Text(L + 1), L},
        {"twice the limit", Text(2 * L), L},
        {"a million", Text(1 << 20), L},
        {"pair split by the limit", Text(L + 1, pair), L - 1},
        {"pair ending at the limit", Text(L + 1, pair + u"b"), L},
        {"pair at the limit, nothing after", Text(L, pair), L},
        {"pair just after the limit", Text(L + 2, pair), L},
        {"lone high surrogate at the limit", Text(L + 1, std::u16string{kHigh, u'b'}), L},
        {"lone low surrogate after the limit", Text(L + 1, std::u16string{u'b', kLow}), L},
        {"CR LF split by the limit", Text(L + 1, u"\r\n"), L - 1},
        {"CR LF ending at the limit", Text(L + 1, u"\r\nb"), L},
        {"CR alone at the limit", Text(L + 1, u"\rb"), L},
        {"LF at the limit", Text(L + 1, u"\n\n"), L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string_view shown = ShownText(c.text);
        EXPECT_EQ(shown.size(), c.shown);
        EXPECT_TRUE(shown == std::u16string_view(c.text).substr(0, c.shown));  // always the start
    }
}

TEST(ShownText, TakesAnyLimit) {
    EXPECT_EQ(ShownText(u"abc", 0), u"");
    EXPECT_EQ(ShownText(u"abcdef", 3), u"abc");
    EXPECT_EQ(ShownText(std::u16string{u'a', kHigh, kLow}, 2), u"a");
    EXPECT_EQ(ShownText(std::u16string{kHigh, kLow}, 1), u"");
    EXPECT_EQ(ShownText(u"\r\n", 1), u"");
}

}  // namespace
}  // namespace torvane::platform
