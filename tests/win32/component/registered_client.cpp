// A C++ client of the registered library: every class created by its programmatic identifier
// and called early bound, once in a single-threaded apartment (direct calls) and once from the
// multi-threaded apartment (calls through a proxy, marshalled by the registered type library).
// Prints the file of the Torvane.dll that COM loaded.
// Exit codes: 0 all well, 1 a call failed, 2 a class could not be created.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdio>
#include <thread>

#include "component/Torvane.h"
#include "platform/win32/owners.h"
#include "support/win32/apartment.h"

namespace {

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;

template <class T>
HRESULT Create(const wchar_t* prog_id, const IID& iid, ComPtr<T>& object) {
    CLSID clsid{};
    const HRESULT hr = CLSIDFromProgID(prog_id, &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.PutVoid());
}

// Creates and calls the three classes in the calling thread's apartment.
int UseClasses(const char* apartment) {
    ComPtr<_Tools> tools;
    ComPtr<_CTracker> tracker;
    ComPtr<_CErr> err;
    HRESULT hr = Create(L"Torvane.Tools", IID__Tools, tools);
    if (SUCCEEDED(hr)) hr = Create(L"Torvane.CTracker", IID__CTracker, tracker);
    if (SUCCEEDED(hr)) hr = Create(L"Torvane.CErr", IID__CErr, err);
    int rc = 0;
    if (FAILED(hr)) {
        std::printf("%s: creation failed: 0x%08lX\n", apartment, static_cast<unsigned long>(hr));
        rc = 2;
    } else {
        LONG value = 0;
        VARIANT_BOOL view_port = -1;
        SHORT logged = -1;
        const Bstr bits(u"101");
        const bool ok = tools->ConvertBin2Dec(bits.Get(), &value) == S_OK && value == 5 &&
                        tracker->get_ViewPort(&view_port) == S_OK && view_port == 0 &&
                        err->get_ErrorsLogged(&logged) == S_OK && logged == 0;
        std::printf("%s: %s\n", apartment, ok ? "calls ok" : "a call failed");
        rc = ok ? 0 : 1;
    }
    return rc;
}

}  // namespace

int main() {
    int rc = 0;
    const torvane::testing::Apartment apartment;
    if (!apartment.ok()) return 1;
    rc = UseClasses("single-threaded");
    wchar_t path[MAX_PATH] = L"";
    if (HMODULE dll = GetModuleHandleW(L"Torvane.dll")) GetModuleFileNameW(dll, path, MAX_PATH);
    std::printf("loaded %ls\n", path);
    std::thread mta([&] {
        const torvane::testing::Apartment multi_threaded(COINIT_MULTITHREADED);
        if (!multi_threaded.ok()) return;
        const int mta_rc = UseClasses("multi-threaded");
        if (rc == 0) rc = mta_rc;
    });
    mta.join();
    std::fflush(stdout);
    return rc;
}
