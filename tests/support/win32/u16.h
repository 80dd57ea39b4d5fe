// A wide string as the core's text: on Windows both are UTF-16 code units, so nothing changes.
#pragma once
#include <string>
#include <string_view>

namespace torvane::testing {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text is UTF-16 here");

inline std::u16string U16(std::wstring_view s) { return {s.begin(), s.end()}; }

}  // namespace torvane::testing
