// Traces N lines into a file and then ends itself at once with TerminateProcess, so that
// nothing of the run time's shutdown runs. The tracer is either the core linked into this
// program or Torvane.dll's CTracker, called early bound as a C++ client would.
// Usage: tracing_kill_child core|dll FILE N
#include <windows.h>
#include <oleauto.h>

#include <cwchar>
#include <string>

#include "component/Torvane.h"
#include "platform/win32/owners.h"
#include "support/win32/apartment.h"
#include "support/win32/torvane_dll.h"
#include "support/win32/u16.h"
#include "tracing/ctracker.h"

using torvane::platform::win32::Bstr;
using torvane::testing::U16;

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return 2;
    const std::wstring mode = argv[1], file = argv[2];
    const long n = std::wcstol(argv[3], nullptr, 10);
    if (mode == L"core") {
        auto* tracker = new torvane::tracing::CTracker(
            torvane::platform::DefaultServices());  // never released: the kill is the end
        tracker->SetFilename(U16(file));
        for (long i = 1; i <= n; ++i) {
            std::wstring text = L"Line " + std::to_wstring(i);
            tracker->CallTrace(U16(text));
        }
    } else if (mode == L"dll") {
        const torvane::testing::Apartment apartment;  // never left: the kill is the end
        // Never released either: left to the kill.
        _CTracker* tracker = torvane::testing::CreateFromDll<_CTracker>(CLSID_CTracker, IID__CTracker).Detach();
        if (!tracker) return 4;
        const Bstr name(U16(file));
        if (FAILED(tracker->put_Filename(name.Get()))) return 5;
        for (long i = 1; i <= n; ++i) {
            const Bstr text(U16(L"Line " + std::to_wstring(i)));
            tracker->CallTrace(text.Get());
        }
    } else {
        return 2;
    }
    TerminateProcess(GetCurrentProcess(), 3);
    return 1;  // not reached
}
