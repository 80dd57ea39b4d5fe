// What a late-bound call costs above the member's own work: GetIDsOfNames + Invoke of one member
// against the same member called through the vtable, in the same run, interleaved in batches
// (the order rotates from batch to batch):
//   bin2dec     Tools.ConvertBin2Dec("")       vtable / by name / by name, a variable by reference
//   calltrace   CTracker.CallTrace(text)       vtable / by name (a trace line each)
//   converted   Tools.ConvertBin2Dec(0)        by name, with an argument that must be converted
// Prints microseconds per call and the overhead of each by-name call over its vtable call.
// Usage: dispatch_overhead [CALLS]
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "component/Torvane.h"
#include "platform/win32/owners.h"
#include "support/temp_folder.h"
#include "support/win32/apartment.h"
#include "support/win32/torvane_dll.h"
#include "bench_support.h"

namespace {

constexpr long kBatch = 1000;

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;
using torvane::platform::win32::Variant;

// A late-bound call as a script makes it: the name looked up, then Invoke.
void CallByName(IDispatch* object, const wchar_t* member, const VARIANT& argument) {
    LPOLESTR name = const_cast<LPOLESTR>(member);
    DISPID id = DISPID_UNKNOWN;
    object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    VARIANT arg = argument;
    DISPPARAMS params{&arg, nullptr, 1, 0};
    Variant result;
    object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, result.Get(),
                   nullptr, nullptr);
}

struct Phase {
    const char* name;
    std::function<void()> call;
    double seconds = 0;
    long calls = 0;
    double PerCall() const { return seconds / calls; }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long calls = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 200000;
    const torvane::testing::OleApartment ole;
    const torvane::testing::TempFolder folder;
    const std::wstring trace_path = folder.path().wstring() + L"\\overhead.txt";
    DeleteFileW(trace_path.c_str());

    auto tools = torvane::testing::CreateFromDll<_Tools>(CLSID_Tools, IID__Tools);
    auto tracker = torvane::testing::CreateFromDll<_CTracker>(CLSID_CTracker, IID__CTracker);
    if (!tools || !tracker) {
        std::printf("Torvane.dll not loaded from %ls\n", TORVANE_DLL_PATH);
        return 1;
    }
    tracker->put_Filename(Bstr(torvane::bench::U16(trace_path)).Get());

    const Bstr empty(u""), text(u"Customer.OpenInvoice(InvoiceNo = 4711)");
    VARIANT empty_arg, text_arg, number_arg;  // lent to the calls, not cleared: the strings are held above
    V_VT(&empty_arg) = VT_BSTR;
    V_BSTR(&empty_arg) = empty.Get();
    V_VT(&text_arg) = VT_BSTR;
    V_BSTR(&text_arg) = text.Get();
    V_VT(&number_arg) = VT_I4;
    V_I4(&number_arg) = 0;
    VARIANT empty_ref;  // a script's variable holding the text, as the engine passes it
    V_VT(&empty_ref) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&empty_ref) = &empty_arg;

    std::vector<Phase> phases = {
        {"bin2dec vtable",
         [&] {
             LONG value;
             tools->ConvertBin2Dec(empty.Get(), &value);
         }},
        {"bin2dec byname", [&] { CallByName(tools.Get(), L"ConvertBin2Dec", empty_arg); }},
        {"calltrace vtable", [&] { tracker->CallTrace(text.Get()); }},
        {"calltrace byname", [&] { CallByName(tracker.Get(), L"CallTrace", text_arg); }},
        {"converted byname", [&] { CallByName(tools.Get(), L"ConvertBin2Dec", number_arg); }},
        {"bin2dec byref", [&] { CallByName(tools.Get(), L"ConvertBin2Dec", empty_ref); }},
    };
    for (long done = 0, round = 0; done < calls; done += kBatch, ++round) {
        for (size_t k = 0; k < phases.size(); ++k) {
            Phase& p = phases[(k + round) % phases.size()];
            const double t0 = torvane::bench::Now();
            for (long i = 0; i < kBatch; ++i) p.call();
            p.seconds += torvane::bench::Now() - t0;
            p.calls += kBatch;
        }
    }
    tools.Reset();
    tracker.Reset();  // closes the trace file
    DeleteFileW(trace_path.c_str());

    for (const Phase& p : phases) std::printf("%-17s %8ld calls %8.3f us/call\n", p.name, p.calls, p.PerCall() * 1e6);
    std::printf("overhead bin2dec %.3f us, calltrace %.3f us, converted %.3f us, by reference %.3f us\n",
                (phases[1].PerCall() - phases[0].PerCall()) * 1e6, (phases[3].PerCall() - phases[2].PerCall()) * 1e6,
                (phases[4].PerCall() - phases[0].PerCall()) * 1e6, (phases[5].PerCall() - phases[0].PerCall()) * 1e6);
    return 0;
}
