// One round of a host that lets COM unload Torvane.dll: a CErr created through its registration,
// asked once rightly and once with a null out-parameter (a failure the DLL throws and reports),
// released, and the apartment's unused libraries freed at once. Needs an apartment on this thread.
#pragma once
#include <windows.h>
#include <objbase.h>

#include "component/Torvane.h"
#include "platform/win32/owners.h"

namespace torvane::testing {

struct UnloadRound {
    bool created = false;
    bool answered = false;  // both questions got their answers
    bool unloaded = false;  // no Torvane.dll in the process afterwards
};

inline UnloadRound CreateReleaseAndUnload() {
    UnloadRound round;
    {
        platform::win32::ComPtr<_CErr> err;
        round.created = SUCCEEDED(CoCreateInstance(CLSID_CErr, nullptr, CLSCTX_INPROC_SERVER, IID__CErr,
                                                   reinterpret_cast<void**>(err.Put()))) &&
                        err;
        SHORT logged = -1;
        round.answered = round.created && err->get_ErrorsLogged(&logged) == S_OK && logged == 0 &&
                         err->get_ErrorsLogged(nullptr) == E_POINTER;
    }
    SetErrorInfo(0, nullptr);  // the failure's error object is the system's; it goes too
    CoFreeUnusedLibrariesEx(0, 0);
    round.unloaded = GetModuleHandleW(L"Torvane.dll") == nullptr;
    return round;
}

}  // namespace torvane::testing
