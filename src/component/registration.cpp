#include "component/registration.h"

#include <oleauto.h>

#include <cwchar>
#include <string>
#include <vector>

#include "component/owners.h"
#include "component/module.h"
#include "typelib/registration_records.h"
#include "typelib/registry_values.h"
#include "typelib/target_system.h"
#include "typelib/typelib_table.h"

namespace torvane::component {
namespace {

// Sets a text value (name nullptr: the key's default value), creating the key.
HRESULT SetText(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    UniqueHkey key;
    LONG rc =
        RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(), nullptr);
    if (rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
    rc = RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    return rc == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(rc);
}

// Removes a key with everything below it, in the given registry view (0: this program's);
// a missing key is no failure.
HRESULT DeleteTree(const std::wstring& path, REGSAM view = 0) {
    UniqueHkey key;
    LONG rc = RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0,
                            DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | view, key.Put());
    if (rc == ERROR_SUCCESS) rc = RegDeleteTreeW(key.Get(), nullptr);
    key.Reset();
    if (rc == ERROR_SUCCESS) rc = RegDeleteKeyExW(HKEY_CLASSES_ROOT, path.c_str(), view, 0);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(rc);
}

bool KeyExists(const std::wstring& path, REGSAM view = 0) {
    UniqueHkey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ | view, key.Put()) == ERROR_SUCCESS;
}

// Removes a key that holds neither subkeys nor values.
void DeleteIfEmpty(const std::wstring& path) {
    UniqueHkey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return;
    DWORD subkeys = 0, values = 0;
    if (RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return;
    key.Reset();
    if (subkeys == 0 && values == 0) RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
}

#define RETURN_IF_FAILED(expr)       \
    do {                             \
        const HRESULT hr_ = (expr);  \
        if (FAILED(hr_)) return hr_; \
    } while (0)

HRESULT SetValues(const std::vector<RegistryValue>& values) {
    for (const RegistryValue& v : values)
        RETURN_IF_FAILED(SetText(v.key, v.name.empty() ? nullptr : v.name.c_str(), v.data));
    return S_OK;
}

HRESULT RegisterAll() {
    const LibraryRecord& lr = TheLibraryRecord();
    const std::wstring dll = ModulePath();
    if (dll.empty()) return HRESULT_FROM_WIN32(GetLastError());

    for (const ClassRecord& r : ClassRecords()) RETURN_IF_FAILED(SetValues(ClassValues(r, dll)));

    ComPtr<ITypeLib> tlb;
    RETURN_IF_FAILED(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, tlb.Put()));
    RETURN_IF_FAILED(RegisterTypeLib(tlb.Get(), const_cast<LPOLESTR>(dll.c_str()), const_cast<LPOLESTR>(lr.help_dir)));
    RETURN_IF_FAILED(SetValues(TypeLibExtraValues(lr, dll, kThisSystem)));

    for (const ClassRecord& r : ClassRecords()) RETURN_IF_FAILED(SetValues(InterfaceValues(*r.cls->default_interface)));
    return S_OK;
}

// Whether the build of the other architecture is still registered beside this one: a class of
// it in its registry view, or a type-library path of its system. Asked after this build's
// classes are gone, since where there is one view only, the other view is this one.
bool OtherSystemRegistered(const LibraryRecord& lr, const std::wstring& version_key) {
    for (const ClassRecord& r : ClassRecords())
        if (KeyExists(L"CLSID\\" + GuidString(r.cls->clsid) + L"\\InprocServer32", kOtherSystem.view)) return true;
    for (LCID lcid : {lr.registered_lcid, lr.lib->lcid})
        if (KeyExists(version_key + L"\\" + HexLcid(lcid) + L"\\" + kOtherSystem.key)) return true;
    return false;
}

}  // namespace

// DllRegisterServer and DllUnregisterServer: the boundary of the two entry points, so a
// failure inside becomes their HRESULT and nothing is thrown into the caller.
HRESULT RegisterServer() noexcept {
    HRESULT hr = E_UNEXPECTED;
    try {
        hr = RegisterAll();
    } catch (...) {
        hr = E_OUTOFMEMORY;
    }
    if (FAILED(hr)) UnregisterServer();  // leave no half registration behind
    return hr;
}

HRESULT UnregisterServer() noexcept {
    try {
        const LibraryRecord& lr = TheLibraryRecord();
        const std::wstring libid = GuidString(lr.lib->libid);
        const std::wstring lib_key = L"TypeLib\\" + libid;
        const std::wstring version_key = lib_key + L"\\" + VersionString(*lr.lib);
        HRESULT result = S_OK;
        auto keep_first = [&](HRESULT hr) {
            if (SUCCEEDED(result) && FAILED(hr)) result = hr;
        };

        // The classes of this build, in its own registry view.
        for (const ClassRecord& r : ClassRecords()) keep_first(DeleteTree(L"CLSID\\" + GuidString(r.cls->clsid)));

        // While the other architecture's build stays registered, the keys both use stay too
        // (the type library's version key, the interfaces, the programmatic identifiers): only
        // this system's paths of the type library go.
        if (OtherSystemRegistered(lr, version_key)) {
            for (LCID lcid : {lr.registered_lcid, lr.lib->lcid}) {
                const std::wstring lcid_key = version_key + L"\\" + HexLcid(lcid);
                keep_first(DeleteTree(lcid_key + L"\\" + kThisSystem.key));
                DeleteIfEmpty(lcid_key);
            }
            return result;
        }

        // Our own locale key first, so that UnRegisterTypeLib finds only what it wrote. With
        // no version key there is nothing to unregister (UnRegisterTypeLib would fail).
        if (KeyExists(version_key)) {
            keep_first(DeleteTree(version_key + L"\\" + HexLcid(lr.registered_lcid)));
            // UnRegisterTypeLib loads the library from its registered path: when that file is
            // gone it fails and removes nothing, so the version key goes by itself then.
            const HRESULT un =
                UnRegisterTypeLib(lr.lib->libid, lr.lib->major, lr.lib->minor, lr.lib->lcid, kThisSystem.syskind);
            if (FAILED(un) && KeyExists(version_key)) keep_first(DeleteTree(version_key));
            DeleteIfEmpty(version_key);
        }
        DeleteIfEmpty(lib_key);

        // Keys that one system may keep in a view per architecture and another in one shared
        // key: both views, where there are two.
        for (const ClassRecord& r : ClassRecords()) {
            for (REGSAM view : {kThisSystem.view, kOtherSystem.view}) {
                keep_first(DeleteTree(L"Interface\\" + GuidString(r.cls->default_interface->iid), view));
                keep_first(DeleteTree(r.cls->prog_id, view));
            }
        }
        return result;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace torvane::component
