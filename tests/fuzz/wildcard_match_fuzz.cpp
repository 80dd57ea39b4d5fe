// The POSIX wildcard matcher against a plain dynamic-programming matcher: * stands for any run,
// ? for any one code point, everything else for itself, case-sensitively.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_target.h"
#include "platform/posix/wildcard_match.h"

namespace {

using torvane::fuzz::FuzzInput;

bool Model(std::u32string_view p, std::u32string_view s) {
    // row[j]: the pattern read so far matches the first j characters of s.
    std::vector<char> row(s.size() + 1, 0), next(s.size() + 1);
    row[0] = 1;
    for (char32_t pc : p) {
        if (pc == U'*') {
            next[0] = row[0];
            for (size_t j = 1; j <= s.size(); ++j) next[j] = row[j] || next[j - 1];
        } else {
            next[0] = 0;
            for (size_t j = 1; j <= s.size(); ++j) next[j] = row[j - 1] && (pc == U'?' || pc == s[j - 1]);
        }
        row.swap(next);
    }
    return row[s.size()];
}

// A small alphabet, so that patterns and names meet often, with case pairs and wide characters.
constexpr char32_t kAlphabet[] = {U'a', U'b', U'*', U'?',    U'a',   U'*',  U'A', U'.',
                                  U'b', 0xE9, 0xC9, 0x1F600, 0xFFFD, U'\0', U'/', U'['};

char32_t Letter(uint8_t b) { return kAlphabet[b % std::size(kAlphabet)]; }

std::u32string Word(FuzzInput& in, size_t max_len, bool any) {
    const size_t n = in.Below(max_len + 1);
    std::u32string out;
    for (size_t i = 0; i < n && !in.Empty(); ++i) {
        if (any)
            out.push_back(static_cast<char32_t>(in.U16() | ((in.Byte() & 0x1F) << 16)) % 0x110000);
        else
            out.push_back(Letter(in.Byte()));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using torvane::fuzz::Show;
    using torvane::platform::posix::HasWildcard;
    using torvane::platform::posix::WildcardMatch;
    FuzzInput in(data, size);
    const uint8_t mode = in.Byte();
    const bool any = mode & 1;
    std::u32string pattern = Word(in, 48, any);
    std::u32string name = Word(in, 64, any);
    if (mode & 2) {
        // A pattern made from the name itself: characters turned into ? or *, so it should match.
        pattern = name;
        for (size_t i = 0; i < pattern.size() && !in.Empty(); ++i) {
            uint8_t b = in.Byte();
            if (b % 5 == 0)
                pattern[i] = U'?';
            else if (b % 5 == 1)
                pattern[i] = U'*';
            else if (b % 5 == 2)
                pattern.insert(i++, 1, U'*');
        }
    }

    const bool got = WildcardMatch(pattern, name);
    const bool want = Model(pattern, name);
    FUZZ_CHECK(got == want,
               "pattern " + Show(pattern) + " name " + Show(name) + (want ? " should match" : " should not match"));
    FUZZ_CHECK(HasWildcard(pattern) == (pattern.find_first_of(U"*?") != std::u32string::npos),
               "HasWildcard of " + Show(pattern));
    // A name always matches itself when it holds no wildcard, and "*" matches everything.
    if (!HasWildcard(name)) FUZZ_CHECK(WildcardMatch(name, name), "name does not match itself: " + Show(name));
    FUZZ_CHECK(WildcardMatch(U"*", name), "* does not match " + Show(name));
    return 0;
}

namespace torvane::fuzz {
TargetInfo Target() {
    using namespace std::string_literals;
    // Mode byte (1: any code points, 2: pattern from the name), then pattern and name, each a
    // length and letters by index: 0 a, 1 b, 2 *, 3 ?, 6 A, 7 ., 9 e-acute, 10 E-acute, 11 emoji.
    return {"wildcard_match",
            {
                "\x00\x03\x02\x07\x01\x05\x00\x07\x01\x01\x01"s,                      // "*.b" / "a.bbb"
                "\x00\x02\x00\x02\x01\x00"s,                                          // "a*" / "a"
                "\x00\x03\x02\x00\x02\x02\x00\x01"s,                                  // "*a*" / "ab"
                "\x00\x01\x00\x01\x06"s,                                              // "a" / "A": case counts
                "\x00\x01\x09\x01\x0A"s,                                              // e-acute / E-acute
                "\x00\x01\x03\x01\x0B"s,                                              // "?" / one emoji
                "\x00\x06\x02\x00\x02\x00\x02\x01\x07\x00\x00\x00\x00\x00\x00\x01"s,  // "*a*a*b" / "aaaaaab"
                "\x02\x00\x08\x00\x01\x07\x00\x01\x00\x01\x00\x05\x00\x01\x02"s,      // from the name itself
                "\x01\x02\x2A\x00\x00\x3F\x00\x00\x01\x41\x00\x00"s,                  // any code points
                "\x02\x02\x02\x02\x02\x02\x02\x02\x00\x08\x01"s,                      // "**?" / "**": a * in the name
            },
            {},
            {"\x02", "\x03", "\x02\x02", "\x07", "\x00"s, "\x06"},
            160,
            120000};
}
}  // namespace torvane::fuzz
