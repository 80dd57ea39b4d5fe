// Wide or UTF-16 text as UTF-8, for messages and for comparing with what a program wrote. A
// lone surrogate becomes U+FFFD, as the system's own conversion makes it.
#pragma once
#include <string>
#include <string_view>

namespace torvane::testing {

namespace narrow_detail {

inline void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code units of 16 bits are UTF-16; wider ones (wchar_t on POSIX) are code points.
template <typename Unit>
std::string Utf8(std::basic_string_view<Unit> text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(Unit) == 2) {
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
            } else if (c >= 0xD800 && c < 0xE000) {
                c = 0xFFFD;
            }
        } else if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            c = 0xFFFD;
        }
        PutUtf8(out, c);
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
