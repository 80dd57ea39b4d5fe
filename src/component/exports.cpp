// The DLL's four entry points and its load hook.
#include <windows.h>

#include "component/class_factory.h"
#include "component/module.h"
#include "component/registration.h"
#include "component/type_info_cache.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        torvane::component::SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* ppv) {
    return torvane::component::GetClassObject(clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() {
    if (torvane::component::ModuleInUse()) return S_FALSE;
    torvane::component::ReleaseTypeInfoCache();
    return S_OK;
}

STDAPI DllRegisterServer() { return torvane::component::RegisterServer(); }

STDAPI DllUnregisterServer() { return torvane::component::UnregisterServer(); }

}  // extern "C"
