// Late-bound trace calls from VBScript against a raw WriteFile of the same line, in one process:
// the VBScript engine runs in this program (IActiveScript, as cscript hosts it), so the script's
// loops and the baseline share the process, the disk and the machine's load at that moment.
//   convert   a script loop of Tools.ConvertBin2Dec "": the late-bound call without the tracing
//   trace     a script loop of tracker.CallTrace "...", the same text as the other benchmarks
//   convert variable, trace variable: the same two loops with the argument in a script
//             variable, which the engine passes by reference (VT_BYREF|VT_VARIANT)
//   WriteFile one WriteFile of the line per call, through a handle with the library's open flags
// All run in batches interleaved in the same run (the order rotates from batch to batch).
// Prints microseconds per call, (trace - convert) / WriteFile for the literal and for the
// variable (each against the convert loop that passes its argument the same way: the engine's
// own cost of a variable cancels), the last two also as "figure latebound VALUE" and
// "figure latebound_var VALUE" lines (for scripts/bench.sh).
// Usage: tracker_latebound [CALLS]
#include <windows.h>
#include <activscp.h>
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "component/Torvane.h"
#include "platform/win32/owners.h"
#include "support/temp_folder.h"
#include "support/win32/automation_owners.h"
#include "support/win32/apartment.h"
#include "support/win32/torvane_dll.h"
#include "bench_support.h"

namespace {

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;
using torvane::platform::win32::UniqueFileHandle;
using torvane::platform::win32::Variant;

constexpr long kBatch = 1000;
const std::string kBytes = "CT- Customer.OpenInvoice(InvoiceNo = 4711)\r\n";

// The script: objects handed in once, then loops the host calls by name.
constexpr wchar_t kScript[] =
    LR"vbs(Option Explicit
Dim tools, tracker
Sub Init(t, c)
    Set tools = t
    Set tracker = c
End Sub
Sub RunConvert(n)
    Dim i
    For i = 1 To n
        tools.ConvertBin2Dec ""
    Next
End Sub
Sub RunTrace(n)
    Dim i
    For i = 1 To n
        tracker.CallTrace "Customer.OpenInvoice(InvoiceNo = 4711)"
    Next
End Sub
Sub RunConvertVariable(n)
    Dim i, text
    text = ""
    For i = 1 To n
        tools.ConvertBin2Dec text
    Next
End Sub
Sub RunTraceVariable(n)
    Dim i, text
    text = "Customer.OpenInvoice(InvoiceNo = 4711)"
    For i = 1 To n
        tracker.CallTrace text
    Next
End Sub
)vbs";

using torvane::bench::Now;

// The host side the engine needs: no named items, script errors printed.
class Site final : public IActiveScriptSite {
public:
    HRESULT __stdcall QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IActiveScriptSite) {
            *out = static_cast<IActiveScriptSite*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG __stdcall AddRef() override { return 2; }  // lives on main's stack
    ULONG __stdcall Release() override { return 1; }
    HRESULT __stdcall GetLCID(LCID*) override { return E_NOTIMPL; }
    HRESULT __stdcall GetItemInfo(LPCOLESTR, DWORD, IUnknown**, ITypeInfo**) override { return TYPE_E_ELEMENTNOTFOUND; }
    HRESULT __stdcall GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    HRESULT __stdcall OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    HRESULT __stdcall OnStateChange(SCRIPTSTATE) override { return S_OK; }
    HRESULT __stdcall OnScriptError(IActiveScriptError* error) override {
        torvane::testing::ExcepInfo info;
        error->GetExceptionInfo(info.Get());
        std::printf("script error 0x%08lx: %ls\n", static_cast<unsigned long>(info->scode),
                    info->bstrDescription ? info->bstrDescription : L"");
        failed = true;
        return S_OK;
    }
    HRESULT __stdcall OnEnterScript() override { return S_OK; }
    HRESULT __stdcall OnLeaveScript() override { return S_OK; }
    bool failed = false;
};

// A script Sub called by name with its arguments (in the script's order).
bool CallSub(IDispatch* script, const wchar_t* name, std::vector<VARIANT> args) {
    LPOLESTR member = const_cast<LPOLESTR>(name);
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(script->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id))) return false;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
    Variant result;
    return SUCCEEDED(
        script->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Get(), nullptr, nullptr));
}

// Arguments lent to one call: not cleared, the caller holds what they point to.
VARIANT Long(long n) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

VARIANT Object(IDispatch* object) {
    VARIANT v;
    v.vt = VT_DISPATCH;
    v.pdispVal = object;
    return v;
}

struct Phase {
    const char* name;
    std::function<void()> batch;
    double seconds = 0;
    long calls = 0;
};

int Fail(const char* what) {
    std::printf("tracker_latebound: %s\n", what);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long calls = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 100000;
    const torvane::testing::OleApartment ole;
    const torvane::testing::TempFolder folder;
    const std::wstring trace_path = folder.path().wstring() + L"\\latebound.txt",
                       raw_path = folder.path().wstring() + L"\\raw.txt";
    DeleteFileW(trace_path.c_str());  // an existing name would bring up the question

    auto tools = torvane::testing::CreateFromDll<_Tools>(CLSID_Tools, IID__Tools);
    auto tracker = torvane::testing::CreateFromDll<_CTracker>(CLSID_CTracker, IID__CTracker);
    if (!tools || !tracker) return Fail("Torvane.dll not loaded");
    tracker->put_Filename(Bstr(torvane::bench::U16(trace_path)).Get());

    CLSID vbscript;
    if (FAILED(CLSIDFromProgID(L"VBScript", &vbscript))) return Fail("no VBScript engine registered");
    // The site outlives the engine, which holds it until it is released.
    Site site;
    ComPtr<IActiveScript> engine;
    if (FAILED(CoCreateInstance(vbscript, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveScript, engine.PutVoid())))
        return Fail("VBScript engine not created");
    ComPtr<IActiveScriptParse> parse;
    if (FAILED(engine.As(__uuidof(IActiveScriptParse), parse))) return Fail("VBScript engine cannot parse");
    ComPtr<IDispatch> script;
    if (FAILED(parse->InitNew()) || FAILED(engine->SetScriptSite(&site)) ||
        FAILED(parse->ParseScriptText(kScript, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr)) ||
        FAILED(engine->SetScriptState(SCRIPTSTATE_CONNECTED)) ||
        FAILED(engine->GetScriptDispatch(nullptr, script.Put())))
        return Fail("script not started");
    if (!CallSub(script.Get(), L"Init", {Object(tools.Get()), Object(tracker.Get())})) return Fail("Init failed");

    // Opened as the library opens its files: every write goes to the file's current end.
    UniqueFileHandle raw(CreateFileW(raw_path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!raw) return Fail("raw file not opened");

    bool ok = true;
    std::vector<Phase> phases = {
        {"WriteFile",
         [&] {
             for (long i = 0; i < kBatch; ++i) {
                 DWORD put;
                 WriteFile(raw.Get(), kBytes.data(), DWORD(kBytes.size()), &put, nullptr);
             }
         }},
        {"convert", [&] { ok = CallSub(script.Get(), L"RunConvert", {Long(kBatch)}) && ok; }},
        {"trace", [&] { ok = CallSub(script.Get(), L"RunTrace", {Long(kBatch)}) && ok; }},
        {"convert variable", [&] { ok = CallSub(script.Get(), L"RunConvertVariable", {Long(kBatch)}) && ok; }},
        {"trace variable", [&] { ok = CallSub(script.Get(), L"RunTraceVariable", {Long(kBatch)}) && ok; }},
    };
    for (long done = 0, round = 0; done < calls; done += kBatch, ++round) {
        for (size_t k = 0; k < phases.size(); ++k) {
            Phase& p = phases[(k + round) % phases.size()];
            const double t0 = Now();
            p.batch();
            p.seconds += Now() - t0;
            p.calls += kBatch;
        }
    }

    // In this order: the script before its engine is closed, the objects (and the trace file
    // with them) before the files are deleted.
    script.Reset();
    engine->Close();
    parse.Reset();
    engine.Reset();
    tracker.Reset();
    tools.Reset();
    raw.Reset();
    DeleteFileW(trace_path.c_str());
    DeleteFileW(raw_path.c_str());
    if (!ok || site.failed) return Fail("a script call failed");

    const double base = phases[0].seconds / phases[0].calls;
    for (const auto& p : phases) {
        const double per_call = p.seconds / p.calls;
        std::printf("%-16s %8ld calls %10.3f us/call  ratio to WriteFile %.3f\n", p.name, p.calls, per_call * 1e6,
                    per_call / base);
    }
    const auto per_call_of = [&](size_t k) { return phases[k].seconds / phases[k].calls; };
    const double literal = (per_call_of(2) - per_call_of(1)) / base,
                 variable = (per_call_of(4) - per_call_of(3)) / base;
    std::printf("(trace - convert) / WriteFile %.3f, with a variable %.3f\n", literal, variable);
    std::printf("a variable argument costs the engine %.3f us a call (convert variable - convert)\n",
                (per_call_of(3) - per_call_of(1)) * 1e6);
    std::printf("figure latebound %.4f\n", literal);
    std::printf("figure latebound_var %.4f\n", variable);
    return 0;
}
