#include "platform/services.h"
#include "platform/win32/module_info.h"
#include "platform/win32/wide.h"

namespace torvane::platform {

namespace win32 {

// A string table is stored in blocks of 16 strings; block n + 1 holds the ids 16 n to 16 n + 15,
// each string a count of UTF-16 units followed by the units (no terminator).
std::optional<std::u16string> ModuleMessageTable::Load(int16_t id) {
    if (id < 0) return std::nullopt;
    WORD block = static_cast<WORD>(id / 16 + 1);
    HRSRC found =
        ::FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(block), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (!found) return std::nullopt;
    HGLOBAL loaded = ::LoadResource(module_, found);
    DWORD bytes = ::SizeofResource(module_, found);
    const auto* units = loaded ? static_cast<const WCHAR*>(::LockResource(loaded)) : nullptr;
    if (!units) return std::nullopt;
    size_t size = bytes / sizeof(WCHAR);
    size_t at = 0;
    for (int entry = 0; entry < id % 16; ++entry) {
        if (at >= size) return std::nullopt;
        at += 1 + units[at];
    }
    if (at >= size || units[at] == 0 || at + 1 + units[at] > size) return std::nullopt;
    return U(units + at + 1, units[at]);
}

}  // namespace win32

MessageTable& DefaultMessageTable() {
    static win32::ModuleMessageTable table;
    return table;
}

}  // namespace torvane::platform
