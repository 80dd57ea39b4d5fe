// UTF-16 read as code points and code points written as UTF-8: the one encoder that the POSIX
// file services and the installer's registry writer share.
#pragma once
#include <string>
#include <string_view>

namespace torvane {

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls emit for every code point of UTF-16 text (char16_t, or wchar_t where it is 16 bits).
// A surrogate without its other half is passed to unpaired, whose result is emitted.
template <typename Char, typename Emit, typename Unpaired>
void ForEachUtf16CodePoint(std::basic_string_view<Char> text, Emit emit, Unpaired unpaired) {
    static_assert(sizeof(Char) == 2, "UTF-16 code units");
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = static_cast<char16_t>(text[i]);
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(static_cast<char16_t>(text[i + 1]))) {
            emit(0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00));
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            emit(unpaired(c));
        } else {
            emit(c);
        }
    }
}

// Appends the UTF-8 bytes of one code point (at most U+10FFFF, no surrogate).
inline void AppendUtf8CodePoint(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace torvane
