// UTF-16 text between the core's std::u16string and the system's wchar_t (both 16-bit here).
#pragma once
#include <string>
#include <string_view>

namespace torvane::platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* W(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline const wchar_t* W(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }
inline std::u16string U(const wchar_t* text, size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}
inline std::u16string U(const wchar_t* text) { return text ? U(text, std::char_traits<wchar_t>::length(text)) : u""; }
inline std::u16string U(const std::wstring& text) { return U(text.data(), text.size()); }

}  // namespace torvane::platform::win32
