// Tools::ConvertBin2Dec against a small model: 0 unless every character is "0" or "1", else
// the value of the rightmost 31 digits.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "fuzz_target.h"
#include "tools/tools.h"

namespace {

using torvane::fuzz::FuzzInput;

int64_t Model(std::u16string_view s) {
    for (char16_t c : s)
        if (c != u'0' && c != u'1') return 0;
    const size_t digits = s.size() < 31 ? s.size() : 31;
    int64_t value = 0;
    for (size_t i = s.size() - digits; i < s.size(); ++i) value = value * 2 + (s[i] - u'0');
    return value;
}

// Characters that are not digits but come close: a narrowing or a loose compare would take them.
constexpr char16_t kNearDigits[] = {u' ',   u'2',   u'/',   u':',   u'\0',  u'\t',  u'+',
                                    u'-',   0x0130, 0x0131, 0x3030, 0x3130, 0xFF10, 0xFF11,
                                    0x0660, 0x0661, 0xD800, 0xDC31, 0x00B9, 0x2081, u'a'};

char16_t DigitMostly(uint8_t b) {
    if (b < 0xF0) return (b & 1) ? u'1' : u'0';
    return kNearDigits[(b - 0xF0) % std::size(kNearDigits)];
}

std::u16string Build(FuzzInput& in) {
    switch (in.Byte() % 8) {
        case 0:
        case 4:  // any code units
            return in.RestAsUtf16();
        case 1:
        case 5:
        case 6:  // digits, now and then something else
            return in.Text(80, DigitMostly);
        case 2: {  // long: a pattern repeated, past the 16-bit position range now and then
            const size_t times = in.U16() + (in.Byte() & 1 ? 0 : 32768);
            std::u16string unit = in.Text(8, DigitMostly);
            if (unit.empty()) unit.push_back(u'1');  // not = u"1", which GCC 12 warns about falsely (-Wrestrict)
            std::u16string tail = in.Text(40, DigitMostly);
            std::u16string s;
            s.reserve(times * unit.size() + tail.size());
            for (size_t i = 0; i < times && s.size() < 40000; ++i) s += unit;
            return s + tail;
        }
        default: {  // ones and zeros around the 31-digit limit
            std::u16string s(28 + in.Below(8), u'0');
            for (char16_t& c : s) c = in.Byte() & 1 ? u'1' : u'0';
            return std::u16string(in.Below(4), u'0') + s;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::u16string s = Build(in);
    const int32_t got = torvane::tools::Tools::ConvertBin2Dec(s);
    const int64_t want = Model(s);
    FUZZ_CHECK(got >= 0, "negative result for " + torvane::fuzz::Show(s.substr(0, 200)));
    FUZZ_CHECK(got == want, "got " + std::to_string(got) + ", want " + std::to_string(want) + " for " +
                                torvane::fuzz::Show(s.size() > 200 ? s.substr(s.size() - 200) : s));
    // Leading zeros never change the value.
    const std::u16string padded = u"000" + s;
    FUZZ_CHECK(torvane::tools::Tools::ConvertBin2Dec(padded) == got,
               "leading zeros changed " + torvane::fuzz::Show(s.substr(0, 200)));
    return 0;
}

namespace torvane::fuzz {
TargetInfo Target() {
    using namespace std::string_literals;
    return {"convert_bin2dec",
            {
                "\x01"s,                                      // empty
                "\x01\x01\x00"s,                              // "0"
                "\x01\x01\x01"s,                              // "1"
                "\x01\x03\x01\x00\x01"s,                      // "101"
                "\x00\x31\x00\x30\x00\x61\x00\x31\x00"s,      // "10a1" as raw code units
                "\x00\x30\x01"s,                              // U+0130: low byte is "0"
                "\x02\x1F\x00\x01\x01\x01"s,                  // 31 ones
                "\x02\x20\x00\x01\x01\x01"s,                  // 32 ones
                "\x02\xFF\x7F\x01\x01\x01\x01\x01"s,          // 32767 ones, one more digit
                "\x02\x00\x80\x01\x01\x00\x02\x01\x00"s,      // 32768 zeros with "10" after
                "\x02\x10\x00\x00\x02\x01\x00\x1F\x00\xFC"s,  // long, a full-width digit at the end
            },
            {},
            {"\x01", "\x00"s, "\xF0", "\xFA", "\x30\x00"s, "\x31\x00"s, "\x30\x01"},
            256,
            3000};
}
}  // namespace torvane::fuzz
