// Torvane.dll loaded by its path (TORVANE_DLL_PATH), without registration, once for the program
// (it stays loaded until the program ends), and new objects made through its class objects.
#pragma once
#include <windows.h>
#include <objbase.h>

#include "platform/win32/owners.h"

namespace torvane::testing {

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
    template <class F>
    static F Proc(HMODULE module, const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
    static Dll Load() {
        Dll d;
        d.module = LoadLibraryW(TORVANE_DLL_PATH);
        if (!d.module) return d;
        d.get_class_object = Proc<decltype(d.get_class_object)>(d.module, "DllGetClassObject");
        d.can_unload_now = Proc<decltype(d.can_unload_now)>(d.module, "DllCanUnloadNow");
        d.register_server = Proc<decltype(d.register_server)>(d.module, "DllRegisterServer");
        d.unregister_server = Proc<decltype(d.unregister_server)>(d.module, "DllUnregisterServer");
        return d;
    }
};

// The class object of `clsid` from the DLL into `factory` (null where there is none).
inline HRESULT DllClassObject(REFCLSID clsid, IClassFactory** factory) {
    *factory = nullptr;
    Dll& dll = Dll::Get();
    if (!dll.get_class_object) return E_FAIL;
    return dll.get_class_object(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory));
}

// A new instance of `clsid` through the DLL's class object into `object`; the creation status.
inline HRESULT CreateFromDll(REFCLSID clsid, REFIID iid, void** object) {
    *object = nullptr;
    platform::win32::ComPtr<IClassFactory> factory;
    DllClassObject(clsid, factory.Put());
    if (!factory) return E_FAIL;
    return factory->CreateInstance(nullptr, iid, object);
}

// The same, owned (null where it failed).
template <class Itf>
platform::win32::ComPtr<Itf> CreateFromDll(REFCLSID clsid, REFIID iid) {
    platform::win32::ComPtr<Itf> object;
    CreateFromDll(clsid, iid, object.PutVoid());
    return object;
}

}  // namespace torvane::testing
