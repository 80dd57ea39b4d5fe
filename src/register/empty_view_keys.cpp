#include "register/empty_view_keys.h"

#include <string>

#include "platform/win32/owners.h"
#include "register/classes_view_paths.h"

namespace torvane::register_tool {
namespace {

bool IsEmpty(HKEY parent, const std::wstring& path) {
    platform::win32::UniqueHkey key;
    if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.Put()) != ERROR_SUCCESS)
        return false;
    DWORD subkeys = 1, values = 1;
    if (RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return subkeys == 0 && values == 0;
}

void RemoveIfEmpty(HKEY parent, const std::wstring& path) {
    if (IsEmpty(parent, path)) RegDeleteKeyExW(parent, path.c_str(), KEY_WOW64_64KEY, 0);
}

}  // namespace

void RemoveEmptyViewKeys(HKEY classes) {
    const std::wstring node = kWow64Node;
    for (std::wstring_view name : kKeysPerView) RemoveIfEmpty(classes, node + L"\\" + std::wstring(name));
    RemoveIfEmpty(classes, node);
}

void RemoveEmptyClassLists(HKEY classes) {
    for (const wchar_t* name : {L"CLSID", L"Interface", L"TypeLib"}) RemoveIfEmpty(classes, name);
}

}  // namespace torvane::register_tool
