// The DLL's four entry points and its load hook.
#include <windows.h>

#include "component/class_factory.h"
#include "component/module.h"
#include "component/registration.h"
#include "component/thread_storage.h"
#include "component/type_info_cache.h"

// Frees the C++ runtime's emergency pool for exceptions, which it takes at load and otherwise
// never gives back.
namespace __gnu_cxx {
void __freeres();
}

extern "C" {

// Thread notifications stay on: a thread's runtime variables are freed when it ends.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) torvane::component::SetModuleInstance(instance);
    if (reason == DLL_THREAD_DETACH) torvane::component::ReleaseThreadStorage();
    // Unloaded by FreeLibrary: the type descriptions, every thread's runtime variables (and
    // their TLS index) and the runtime's exception pool go with the module. At process exit they
    // are left to the process's end.
    if (reason == DLL_PROCESS_DETACH && !reserved) {
        if (!torvane::component::ModuleInUse()) torvane::component::ReleaseTypeInfoCache();
        torvane::component::ReleaseAllThreadStorage();
        __gnu_cxx::__freeres();
    }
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
