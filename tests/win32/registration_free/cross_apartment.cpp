// With nothing registered, calls from another apartment: each class is created in this
// single-threaded apartment and called from a multi-threaded one, through the type library's
// marshaler, which finds the interfaces and the type library through the manifests only.
// Exits 0 when every call went through; prints each step.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>

#include "Torvane.h"
#include "platform/win32/owners.h"
#include "support/win32/apartment.h"

namespace {

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;
using torvane::platform::win32::UniqueHandle;

struct Marshaled {
    const char* name;
    IStream* stream = nullptr;  // taken by CoGetInterfaceAndReleaseStream
    bool called = false;
};

Marshaled objects[] = {{"Tools"}, {"CTracker"}, {"CErr"}};

bool Report(HRESULT hr, const char* what, const char* name) {
    std::printf("%s %s %s: 0x%08lX\n", SUCCEEDED(hr) ? "ok  " : "FAIL", name, what, static_cast<unsigned long>(hr));
    return SUCCEEDED(hr);
}

// In the multi-threaded apartment: a member of each object, through its proxy, which goes
// before the next is unmarshaled.
DWORD WINAPI CallFromOtherApartment(void*) {
    const torvane::testing::Apartment apartment(COINIT_MULTITHREADED);
    if (!apartment.ok()) return 1;
    if (ComPtr<_Tools> tools; Report(CoGetInterfaceAndReleaseStream(objects[0].stream, IID__Tools, tools.PutVoid()),
                                     "unmarshaled", "Tools")) {
        const Bstr binary(u"1101");
        LONG value = 0;
        objects[0].called =
            Report(tools->ConvertBin2Dec(binary.Get(), &value), "ConvertBin2Dec", "Tools") && value == 13;
    }
    if (ComPtr<_CTracker> tracker;
        Report(CoGetInterfaceAndReleaseStream(objects[1].stream, IID__CTracker, tracker.PutVoid()), "unmarshaled",
               "CTracker")) {
        Bstr name;
        objects[1].called = Report(tracker->get_Filename(name.Put()), "Filename", "CTracker") && name.Get() != nullptr;
    }
    if (ComPtr<_CErr> errors;
        Report(CoGetInterfaceAndReleaseStream(objects[2].stream, IID__CErr, errors.PutVoid()), "unmarshaled", "CErr")) {
        SHORT logged = -1;
        objects[2].called = Report(errors->get_ErrorsLogged(&logged), "ErrorsLogged", "CErr") && logged == 0;
    }
    return 0;
}

}  // namespace

int main() {
    const torvane::testing::Apartment apartment;
    if (!apartment.ok()) return 1;
    const CLSID* classes[] = {&CLSID_Tools, &CLSID_CTracker, &CLSID_CErr};
    const IID* interfaces[] = {&IID__Tools, &IID__CTracker, &IID__CErr};
    bool ok = true;
    {
        ComPtr<IUnknown> held[3];  // released before the apartment ends
        for (int i = 0; i < 3; ++i)
            ok = Report(CoCreateInstance(*classes[i], nullptr, CLSCTX_INPROC_SERVER, *interfaces[i], held[i].PutVoid()),
                        "created", objects[i].name) &&
                 Report(CoMarshalInterThreadInterfaceInStream(*interfaces[i], held[i].Get(), &objects[i].stream),
                        "marshaled", objects[i].name) &&
                 ok;
        if (ok) {
            // The calls come back to this apartment as messages: pump them until the thread ends.
            const UniqueHandle thread(CreateThread(nullptr, 0, CallFromOtherApartment, nullptr, 0, nullptr));
            const HANDLE waits[] = {thread.Get()};
            while (thread && MsgWaitForMultipleObjects(1, waits, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            }
            for (const Marshaled& m : objects) ok = m.called && ok;
        }
    }
    std::printf("%s\n", ok ? "all done" : "something failed");
    return ok ? 0 : 1;
}
