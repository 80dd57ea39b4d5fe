// With nothing registered, calls from another apartment: each class is created in this
// single-threaded apartment and called from a multi-threaded one, through the type library's
// marshaler, which finds the interfaces and the type library through the manifests only.
// Exits 0 when every call went through; prints each step.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>

#include "Torvane.h"

namespace {

struct Marshaled {
    const char* name;
    IStream* stream = nullptr;
    bool called = false;
};

Marshaled objects[] = {{"Tools"}, {"CTracker"}, {"CErr"}};

bool Report(HRESULT hr, const char* what, const char* name) {
    std::printf("%s %s %s: 0x%08lX\n", SUCCEEDED(hr) ? "ok  " : "FAIL", name, what, static_cast<unsigned long>(hr));
    return SUCCEEDED(hr);
}

// In the multi-threaded apartment: a member of each object, through its proxy.
DWORD WINAPI CallFromOtherApartment(void*) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    _Tools* tools = nullptr;
    if (Report(CoGetInterfaceAndReleaseStream(objects[0].stream, IID__Tools, reinterpret_cast<void**>(&tools)),
               "unmarshaled", "Tools")) {
        BSTR binary = SysAllocString(L"1101");
        LONG value = 0;
        objects[0].called = Report(tools->ConvertBin2Dec(binary, &value), "ConvertBin2Dec", "Tools") && value == 13;
        SysFreeString(binary);
        tools->Release();
    }
    _CTracker* tracker = nullptr;
    if (Report(CoGetInterfaceAndReleaseStream(objects[1].stream, IID__CTracker, reinterpret_cast<void**>(&tracker)),
               "unmarshaled", "CTracker")) {
        BSTR name = nullptr;
        objects[1].called = Report(tracker->get_Filename(&name), "Filename", "CTracker") && name != nullptr;
        SysFreeString(name);
        tracker->Release();
    }
    _CErr* errors = nullptr;
    if (Report(CoGetInterfaceAndReleaseStream(objects[2].stream, IID__CErr, reinterpret_cast<void**>(&errors)),
               "unmarshaled", "CErr")) {
        SHORT logged = -1;
        objects[2].called = Report(errors->get_ErrorsLogged(&logged), "ErrorsLogged", "CErr") && logged == 0;
        errors->Release();
    }
    CoUninitialize();
    return 0;
}

}  // namespace

int main() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    const CLSID* classes[] = {&CLSID_Tools, &CLSID_CTracker, &CLSID_CErr};
    const IID* interfaces[] = {&IID__Tools, &IID__CTracker, &IID__CErr};
    IUnknown* held[3] = {};
    bool ok = true;
    for (int i = 0; i < 3; ++i)
        ok = Report(CoCreateInstance(*classes[i], nullptr, CLSCTX_INPROC_SERVER, *interfaces[i],
                                     reinterpret_cast<void**>(&held[i])),
                    "created", objects[i].name) &&
             Report(CoMarshalInterThreadInterfaceInStream(*interfaces[i], held[i], &objects[i].stream), "marshaled",
                    objects[i].name) &&
             ok;
    if (ok) {
        // The calls come back to this apartment as messages: pump them until the thread ends.
        HANDLE thread = CreateThread(nullptr, 0, CallFromOtherApartment, nullptr, 0, nullptr);
        while (thread && MsgWaitForMultipleObjects(1, &thread, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        }
        if (thread) CloseHandle(thread);
        for (const Marshaled& m : objects) ok = m.called && ok;
    }
    for (IUnknown* object : held)
        if (object) object->Release();
    CoUninitialize();
    std::printf("%s\n", ok ? "all done" : "something failed");
    return ok ? 0 : 1;
}
