// The DLL's four entry points and its load hook.
#include <windows.h>

#include "component/class_factory.h"
#include "component/module.h"
#include "component/registration.h"
#include "component/type_info_cache.h"

extern "C" {

// Thread notifications stay on: the static runtime frees its per-thread blocks on them.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) torvane::component::SetModuleInstance(instance);
    // Unloaded by FreeLibrary: the type descriptions go with the module. At process exit they
    // are left to the process's end.
    if (reason == DLL_PROCESS_DETACH && !reserved && !torvane::component::ModuleInUse())
        torvane::component::ReleaseTypeInfoCache();
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* ppv) {
    return torvane::component::GetClassObject(clsid, iid, ppv);
}

// Only answers: whatever another apartment may be using stays until the module is unloaded.
STDAPI DllCanUnloadNow() { return torvane::component::ModuleInUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return torvane::component::RegisterServer(); }

STDAPI DllUnregisterServer() { return torvane::component::UnregisterServer(); }

}  // extern "C"
