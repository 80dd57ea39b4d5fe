// Wide or UTF-16 text as UTF-8, for messages and for comparing with what a program wrote. A
// lone surrogate becomes U+FFFD, as the system's own conversion makes it.
#pragma once
#include <string>
#include <string_view>

#include "common/unicode.h"

namespace torvane::testing {

namespace narrow_detail {

// Code units of 16 bits are UTF-16; wider ones (wchar_t on POSIX) are code points.
template <typename Unit>
std::string Utf8(std::basic_string_view<Unit> text) {
    std::string out;
    out.reserve(text.size());
    const auto put = [&](char32_t c) { AppendUtf8CodePoint(c, out); };
    if constexpr (sizeof(Unit) == 2) {
        ForEachUtf16CodePoint(text, put, [](char32_t) { return kReplacementCharacter; });
    } else {
        for (const Unit unit : text) {
            const auto c = static_cast<char32_t>(unit);
            put(c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacementCharacter : c);
        }
    }
    return out;
}

}  // namespace narrow_detail

inline std::string Narrow(std::u16string_view text) { return narrow_detail::Utf8(text); }
inline std::string Narrow(std::wstring_view text) { return narrow_detail::Utf8(text); }
inline std::string Narrow(const std::u16string& text) { return Narrow(std::u16string_view(text)); }
inline std::string Narrow(const std::wstring& text) { return Narrow(std::wstring_view(text)); }
// A null pointer (a null BSTR among them) is the empty text.
inline std::string Narrow(const wchar_t* text) { return text ? Narrow(std::wstring_view(text)) : std::string(); }
inline std::string Narrow(const char16_t* text) { return text ? Narrow(std::u16string_view(text)) : std::string(); }

}  // namespace torvane::testing
