// The POSIX UTF-8 conversions. From UTF-16 (lone surrogates included) the encoder must give
// well-formed UTF-8 that decodes to the text's code points, each unpaired surrogate as U+FFFD.
// From arbitrary bytes the decoder must take every well-formed sequence and give U+FFFD for
// each byte of anything else, so that well-formed input goes back to the same bytes.
#include <string>

#include "fuzz_input.h"
#include "fuzz_target.h"
#include "platform/posix/utf8.h"

namespace {

using torvane::fuzz::FuzzInput;
using torvane::fuzz::Show;
using torvane::fuzz::ShowBytes;

constexpr char32_t kReplacement = 0xFFFD;

// Code points of UTF-16, an unpaired surrogate as U+FFFD.
std::u32string ModelCodePoints(std::u16string_view t) {
    std::u32string out;
    for (size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        if (high && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
            out.push_back(((c - 0xD800) << 10 | (t[i + 1] - 0xDC00)) + 0x10000);
            ++i;
        } else {
            out.push_back(c >= 0xD800 && c < 0xE000 ? kReplacement : c);
        }
    }
    return out;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 (the table of well-formed byte
// sequences: second-byte ranges after E0, ED, F0 and F4 are narrower).
size_t WellFormedAt(std::string_view s, size_t i, char32_t& cp) {
    auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0x100u; };
    auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
    const unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2), b3 = byte(3);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (in(b0, 0xC2, 0xDF) && in(b1, 0x80, 0xBF)) {
        cp = (b0 & 0x1F) << 6 | (b1 & 0x3F);
        return 2;
    }
    unsigned lo = 0x80, hi = 0xBF;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
    if (in(b0, 0xE0, 0xEF) && in(b1, lo, hi) && in(b2, 0x80, 0xBF)) {
        cp = (b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
        return 3;
    }
    lo = 0x80, hi = 0xBF;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
    if (in(b0, 0xF0, 0xF4) && in(b1, lo, hi) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF)) {
        cp = (b0 & 0x07) << 18 | (b1 & 0x3F) << 12 | (b2 & 0x3F) << 6 | (b3 & 0x3F);
        return 4;
    }
    return 0;
}

// Decoded code points, one U+FFFD for each byte that starts no well-formed sequence.
std::u32string ModelDecode(std::string_view s, bool& well_formed) {
    std::u32string out;
    well_formed = true;
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        if (size_t n = WellFormedAt(s, i, cp)) {
            out.push_back(cp);
            i += n;
        } else {
            out.push_back(kReplacement);
            well_formed = false;
            ++i;
        }
    }
    return out;
}

std::u16string ModelUtf16(std::u32string_view cps) {
    std::u16string out;
    for (char32_t c : cps) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

// Code units around every boundary of the encoding, surrogates of both kinds in plenty.
constexpr char16_t kUnits[] = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xD800, 0xDBFF,
                               0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFE, 0xFFFF, 0xD83D, 0xDE00, 0x00E9};
constexpr unsigned char kBytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                    0xDF, 0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFF};

void CheckEncoder(const std::u16string& text) {
    using namespace torvane::platform::posix;
    const std::string bytes = ToUtf8(text);
    bool well_formed;
    const std::u32string decoded = ModelDecode(bytes, well_formed);
    FUZZ_CHECK(well_formed, "encoded " + Show(text) + " as " + ShowBytes(bytes));
    const std::u32string want = ModelCodePoints(text);
    FUZZ_CHECK(decoded == want, "encoded " + Show(text) + " as " + ShowBytes(bytes) + ", which reads " + Show(decoded));
    FUZZ_CHECK(CodePointsOf(std::u16string_view(text)) == want, "code points of " + Show(text));

    std::string appended = "prefix";
    AppendUtf8(text, appended);
    FUZZ_CHECK(appended == "prefix" + bytes, "AppendUtf8 of " + Show(text));

    const std::u16string back = FromUtf8(bytes);
    FUZZ_CHECK(back == ModelUtf16(want), "round trip of " + Show(text) + " gave " + Show(back));
}

void CheckDecoder(const std::string& bytes) {
    using namespace torvane::platform::posix;
    bool well_formed;
    const std::u32string want = ModelDecode(bytes, well_formed);
    const std::u32string got = CodePointsOf(std::string_view(bytes));
    FUZZ_CHECK(got == want, "decoded " + ShowBytes(bytes) + " as " + Show(got) + ", want " + Show(want));
    const std::u16string text = FromUtf8(bytes);
    FUZZ_CHECK(text == ModelUtf16(want), "FromUtf8 of " + ShowBytes(bytes) + " gave " + Show(text));
    const std::string again = ToUtf8(text);
    if (well_formed)
        FUZZ_CHECK(again == bytes, "well-formed " + ShowBytes(bytes) + " came back as " + ShowBytes(again));
    CheckEncoder(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    switch (in.Byte() % 4) {
        case 0:
            CheckEncoder(in.RestAsUtf16());
            break;
        case 1:
            CheckEncoder(in.Text(size, [](uint8_t b) { return kUnits[b % std::size(kUnits)]; }));
            break;
        case 2:
            CheckDecoder(in.RestAsBytes());
            break;
        default: {
            std::string bytes;
            while (!in.Empty()) bytes.push_back(static_cast<char>(kBytes[in.Byte() % std::size(kBytes)]));
            CheckDecoder(bytes);
            break;
        }
    }
    return 0;
}

namespace torvane::fuzz {
TargetInfo Target() {
    using namespace std::string_literals;
    return {"utf8",
            {
                "\x00\x41\x00\xE9\x00\x3D\xD8\x00\xDE"s,  // "A", e-acute, a surrogate pair
                "\x00\x00\xD8\x41\x00"s,                  // a high surrogate alone
                "\x00\x00\xDC\x00\xD8"s,                  // low then high: both alone
                "\x00\xFF\xDB\xFF\xDF\xFF\xFF"s,          // U+10FFFF, U+FFFF
                "\x01\x07\x08\x09\x0A\x0F\x10"s,          // boundary units
                "\x02\xF0\x9F\x98\x80\xE2\x82"s,          // an emoji, then a cut sequence
                "\x02\xC0\xAF\xE0\x80\xAF\xED\xA0\x80"s,  // overlong forms, an encoded surrogate
                "\x02\xF4\x90\x80\x80\xF5\x80\xFF"s,      // past U+10FFFF, bytes never used
                "\x03\x0D\x08\x08\x12\x09\x08\x08"s,      // from the byte list
            },
            {},
            {"\x00\xD8"s, "\x00\xDC"s, "\xFF\xDB", "\xF0\x9F", "\xED\xA0", "\xC2\x80", "\xEF\xBF\xBD"},
            192,
            30000};
}
}  // namespace torvane::fuzz
