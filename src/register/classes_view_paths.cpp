#include "register/classes_view_paths.h"

#include <cwctype>

namespace torvane::register_tool {
namespace {

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

}  // namespace

std::wstring Bits64ViewPath(std::wstring_view path, View view) {
    if (view == View::Bits32) {
        const std::wstring_view first = path.substr(0, path.find(L'\\'));
        for (std::wstring_view name : kKeysPerView)
            if (SameName(first, name)) return std::wstring(kWow64Node) + L"\\" + std::wstring(path);
    }
    return std::wstring(path);
}

}  // namespace torvane::register_tool
