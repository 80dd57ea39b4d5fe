#include "typelib/registry_values.h"

#include <objbase.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "typelib/typelib_table.h"

namespace torvane::component {

std::wstring GuidString(const GUID& guid) {
    wchar_t buf[40];
    StringFromGUID2(guid, buf, 40);
    return buf;
}

std::wstring VersionString(const typelib::Library& lib) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%x.%x", static_cast<unsigned>(lib.major), static_cast<unsigned>(lib.minor));
    return buf;
}

std::wstring HexLcid(LCID lcid) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%x", static_cast<unsigned>(lcid));
    return buf;
}

namespace {

std::wstring VersionKey(const typelib::Library& lib) {
    return L"TypeLib\\" + GuidString(lib.libid) + L"\\" + VersionString(lib);
}

bool SameKeyAndName(const RegistryValue& a, const RegistryValue& b) {
    auto same = [](const std::wstring& x, const std::wstring& y) {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](wchar_t c, wchar_t d) {
                   return std::towlower(c) == std::towlower(d);
               });
    };
    return same(a.key, b.key) && same(a.name, b.name);
}

void Append(std::vector<RegistryValue>& all, std::vector<RegistryValue> more) {
    for (RegistryValue& v : more) {
        auto same = std::find_if(all.begin(), all.end(), [&](const RegistryValue& w) { return SameKeyAndName(v, w); });
        if (same != all.end())
            same->data = std::move(v.data);
        else
            all.push_back(std::move(v));
    }
}

// The dual interfaces, as RegisterTypeLib writes them.
std::vector<RegistryValue> TypeLibInterfaceValues(const typelib::Library& lib) {
    std::vector<RegistryValue> values;
    for (const typelib::TypeEntry& t : lib.types) {
        if (!t.interface_desc) continue;
        const std::wstring key = L"Interface\\" + GuidString(t.interface_desc->iid);
        Append(values, {{key, L"", t.interface_desc->name},
                        {key + L"\\ProxyStubClsid", L"", kTypeLibMarshaler},
                        {key + L"\\ProxyStubClsid32", L"", kTypeLibMarshaler},
                        {key + L"\\TypeLib", L"", GuidString(lib.libid)},
                        {key + L"\\TypeLib", L"Version", VersionString(lib)}});
    }
    return values;
}

}  // namespace

std::vector<RegistryValue> ClassValues(const ClassRecord& r, const std::wstring& dll) {
    const std::wstring clsid_text = GuidString(r.cls->clsid);
    const std::wstring clsid = L"CLSID\\" + clsid_text;
    const std::wstring progid = r.cls->prog_id;
    const std::wstring libid = GuidString(TheLibraryRecord().lib->libid);
    return {
        {clsid, L"", progid},
        {clsid + L"\\InprocServer32", L"", dll},
        {clsid + L"\\InprocServer32", L"ThreadingModel", r.threading_model},
        {clsid + L"\\ProgID", L"", progid},
        {clsid + L"\\TypeLib", L"", libid},
        {progid, L"", progid},
        {progid + L"\\CLSID", L"", clsid_text},
    };
}

std::vector<RegistryValue> InterfaceValues(const typelib::Interface& itf) {
    const typelib::Library& lib = *TheLibraryRecord().lib;
    const std::wstring key = L"Interface\\" + GuidString(itf.iid);
    return {
        {key, L"", itf.name},
        {key + L"\\ProxyStubClsid32", L"", kTypeLibMarshaler},
        {key + L"\\TypeLib", L"", GuidString(lib.libid)},
        {key + L"\\TypeLib", L"Version", VersionString(lib)},
    };
}

std::vector<RegistryValue> RegisterTypeLibValues(const LibraryRecord& record, const std::wstring& dll,
                                                 const TargetSystem& system) {
    const typelib::Library& lib = *record.lib;
    const std::wstring version_key = VersionKey(lib);
    std::vector<RegistryValue> values = {
        {version_key, L"", lib.name},  // the library has no help string: its name stands there
        {version_key + L"\\" + HexLcid(lib.lcid) + L"\\" + system.key, L"", dll},
        {version_key + L"\\FLAGS", L"", L"0"},
        {version_key + L"\\HELPDIR", L"", record.help_dir},
    };
    Append(values, TypeLibInterfaceValues(lib));
    return values;
}

std::vector<RegistryValue> TypeLibExtraValues(const LibraryRecord& record, const std::wstring& dll,
                                              const TargetSystem& system) {
    const std::wstring version_key = VersionKey(*record.lib);
    return {
        {version_key + L"\\" + HexLcid(record.registered_lcid) + L"\\" + system.key, L"", dll},
        // RegisterTypeLib writes the flags of the loaded library, to which the loader adds its
        // own "has a disk image".
        {version_key + L"\\FLAGS", L"", L"0"},
    };
}

std::vector<RegistryValue> OtherViewValues(const TargetSystem& system) {
    if (system.syskind != SYS_WIN64) return {};
    return TypeLibInterfaceValues(*TheLibraryRecord().lib);
}

std::vector<RegistryValue> RegistrationValues(const std::wstring& dll, const TargetSystem& system) {
    const LibraryRecord& lr = TheLibraryRecord();
    std::vector<RegistryValue> all;
    for (const ClassRecord& r : ClassRecords()) Append(all, ClassValues(r, dll));
    Append(all, RegisterTypeLibValues(lr, dll, system));
    Append(all, TypeLibExtraValues(lr, dll, system));
    for (const ClassRecord& r : ClassRecords()) Append(all, InterfaceValues(*r.cls->default_interface));
    return all;
}

}  // namespace torvane::component
