// Where 64-bit Windows keeps a key of a classes root (HKEY_CLASSES_ROOT, or a hive's
// Software\Classes) for each registry view: the keys of class and interface identifiers, and the
// few others kept per architecture, of the 32-bit view below WOW6432Node; every other key, the
// type libraries and programmatic identifiers among them, once for both views. Reads only what
// it is given.
#pragma once
#include <string>
#include <string_view>

namespace torvane::register_tool {

enum class View { Bits32, Bits64 };

inline constexpr wchar_t kWow64Node[] = L"WOW6432Node";

// The keys below a classes root that the 32-bit view has apart, below kWow64Node.
inline constexpr std::wstring_view kKeysPerView[] = {L"CLSID", L"DirectShow", L"Interface", L"Media Type",
                                                     L"MediaFoundation"};

// The path, below the same classes root seen from the 64-bit view, of the key that a program
// of the given view names by `path`. For a system with two views only.
std::wstring Bits64ViewPath(std::wstring_view path, View view);

}  // namespace torvane::register_tool
