#include "generator/iid_resource.h"

#include <cstring>
#include <cwctype>

#include "typelib/typelib_table.h"

namespace torvane::component::typelib {

std::wstring IidResourceName(const Coclass& c) {
    std::wstring name = L"_IID_";
    for (const wchar_t* p = c.name; *p; ++p) name.push_back(static_cast<wchar_t>(std::towupper(*p)));
    return name;
}

std::array<uint8_t, 20> IidResourceBytes(const Coclass& c) {
    std::array<uint8_t, 20> bytes{16, 0, 0, 0};
    static_assert(sizeof(GUID) == 16);
    std::memcpy(bytes.data() + 4, &c.default_interface->iid, sizeof(GUID));
    return bytes;
}

}  // namespace torvane::component::typelib
