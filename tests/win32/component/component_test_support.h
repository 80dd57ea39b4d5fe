// Shared pieces of the component tests: an apartment per test, the DLL loaded by path, and
// objects created through its own class objects (no registration needed).
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <gtest/gtest.h>

#include <string>

#include "component/Torvane.h"
#include "component/bstr.h"
#include "component/com_ptr.h"
#include "component/variant.h"

namespace torvane::component::testing {

class Apartment {
public:
    Apartment() { hr_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Apartment() { if (SUCCEEDED(hr_)) CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

private:
    HRESULT hr_;
};

// Torvane.dll, loaded once for the test program.
struct Dll {
    HMODULE module = nullptr;
    HRESULT(__stdcall* get_class_object)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(__stdcall* can_unload_now)() = nullptr;
    HRESULT(__stdcall* register_server)() = nullptr;
    HRESULT(__stdcall* unregister_server)() = nullptr;

    static Dll& Get() {
        static Dll dll = Load();
        return dll;
    }

private:
    static Dll Load() {
        Dll d;
        d.module = LoadLibraryW(TORVANE_DLL_PATH);
        if (!d.module) return d;
        d.get_class_object = reinterpret_cast<decltype(d.get_class_object)>(GetProcAddress(d.module, "DllGetClassObject"));
        d.can_unload_now = reinterpret_cast<decltype(d.can_unload_now)>(GetProcAddress(d.module, "DllCanUnloadNow"));
        d.register_server = reinterpret_cast<decltype(d.register_server)>(GetProcAddress(d.module, "DllRegisterServer"));
        d.unregister_server =
            reinterpret_cast<decltype(d.unregister_server)>(GetProcAddress(d.module, "DllUnregisterServer"));
        return d;
    }
};

inline ComPtr<IClassFactory> ClassObject(const CLSID& clsid) {
    ComPtr<IClassFactory> factory;
    Dll& dll = Dll::Get();
    if (dll.get_class_object) dll.get_class_object(clsid, IID_IClassFactory, factory.PutVoid());
    return factory;
}

// A new instance through the DLL's class object; hr receives the creation status.
template <class T>
ComPtr<T> Create(const CLSID& clsid, const IID& iid, HRESULT* hr = nullptr) {
    ComPtr<T> object;
    ComPtr<IClassFactory> factory = ClassObject(clsid);
    const HRESULT r = factory ? factory->CreateInstance(nullptr, iid, object.PutVoid()) : E_FAIL;
    if (hr) *hr = r;
    return object;
}

inline std::string GuidText(const GUID& g) {
    wchar_t buf[40];
    StringFromGUID2(g, buf, 40);
    return std::string(buf, buf + wcslen(buf));
}

inline std::string Narrow(const wchar_t* s) {
    std::string out;
    for (; s && *s; ++s) out.push_back(static_cast<char>(*s));
    return out;
}

inline std::string Narrow(BSTR s) { return Narrow(static_cast<const wchar_t*>(s)); }

}  // namespace torvane::component::testing
