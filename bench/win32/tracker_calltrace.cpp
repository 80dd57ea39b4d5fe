// Trace lines under Wine, each against one raw WriteFile of the same bytes per line through a
// handle with the library's open flags (append access), all interleaved in batches in the same
// run (the order rotates from batch to batch):
//   WriteFile2 the same as WriteFile on a second handle: how far two runs of the baseline differ
//   floor     the line narrowed once into a reused byte buffer, then one WriteFile: what any
//             tracer of this text has to do at least
//   core      CTracker::CallTrace in this program
//   textfile  the file layer's WriteLine of the whole line (what CallTrace costs beyond it is ours)
//   vtable    _CTracker::CallTrace early bound, through Torvane.dll loaded from its own path
//   viewport  CTracker::CallTrace with the viewport window shown (fewer lines; messages pumped
//             after each batch)
//   byname    CallTrace late bound (GetIDsOfNames, then Invoke, on every call, as scripts do)
//   bin2dec   Tools.ConvertBin2Dec("") late bound the same way: the call without the tracing
//   bin2dec_vt Tools.ConvertBin2Dec("") early bound: byname - vtable and bin2dec - bin2dec_vt are
//             what a late-bound call costs above the member's own work
// Prints microseconds per line and each ratio against WriteFile, then the figures as
// "figure NAME VALUE" lines (for scripts/bench.sh).
// Usage: tracker_calltrace [LINES]
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/Torvane.h"
#include "platform/ascii_prefix.h"
#include "platform/services.h"
#include "platform/win32/owners.h"
#include "support/temp_folder.h"
#include "support/win32/apartment.h"
#include "support/win32/torvane_dll.h"
#include "tracing/ctracker.h"
#include "bench_support.h"

namespace {

constexpr long kBatch = 1000;
const std::u16string kText = u"Customer.OpenInvoice(InvoiceNo = 4711)";
const std::string kBytes = "CT- Customer.OpenInvoice(InvoiceNo = 4711)\r\n";

using torvane::bench::Now;

using torvane::bench::U16;

using torvane::bench::Pump;

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;
using torvane::platform::win32::UniqueFileHandle;
using torvane::platform::win32::Variant;

// A late-bound call as a script makes it: the name looked up, then Invoke with one string.
void CallByName(IDispatch* object, const wchar_t* member, BSTR argument) {
    LPOLESTR name = const_cast<LPOLESTR>(member);
    DISPID id = DISPID_UNKNOWN;
    object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    VARIANT arg;
    arg.vt = VT_BSTR;
    arg.bstrVal = argument;
    DISPPARAMS params{&arg, nullptr, 1, 0};
    Variant result;
    object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Get(), nullptr, nullptr);
}

struct Phase {
    Phase(const char* n, std::function<void()> l, long b = kBatch, std::function<void()> after = nullptr)
        : name(n), line(std::move(l)), batch(b), after_batch(std::move(after)) {}
    const char* name;
    std::function<void()> line;
    long batch;                         // lines per round
    std::function<void()> after_batch;  // runs untimed after each batch
    double seconds = 0;
    long lines = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 200000;
    const torvane::testing::OleApartment ole;
    const torvane::testing::TempFolder folder;
    const std::wstring dir = folder.path().wstring();
    const std::wstring core_path = dir + L"\\core.txt", text_path = dir + L"\\textfile.txt",
                       com_path = dir + L"\\vtable.txt", view_path = dir + L"\\viewport.txt",
                       named_path = dir + L"\\named.txt", raw_path = dir + L"\\raw.txt",
                       raw2_path = dir + L"\\raw2.txt", floor_path = dir + L"\\floor.txt";
    // Left by an earlier run that was stopped: an existing name would bring up the question.
    for (const auto* p :
         {&core_path, &text_path, &com_path, &view_path, &named_path, &raw_path, &raw2_path, &floor_path})
        DeleteFileW(p->c_str());

    auto core = std::make_unique<torvane::tracing::CTracker>(torvane::platform::DefaultServices());
    core->SetFilename(U16(core_path));

    auto& files = torvane::platform::DefaultTextFiles();
    const int text_file = files.Open(U16(text_path), torvane::platform::OpenMode::Output);
    const std::u16string full_line = u"CT- " + kText;

    auto com = torvane::testing::CreateFromDll<_CTracker>(CLSID_CTracker, IID__CTracker);
    auto named = torvane::testing::CreateFromDll<_CTracker>(CLSID_CTracker, IID__CTracker);
    auto tools = torvane::testing::CreateFromDll<_Tools>(CLSID_Tools, IID__Tools);
    const Bstr com_text(kText), empty(u"");
    const bool through_com = com && named && tools;
    if (through_com) {
        com->put_Filename(Bstr(U16(com_path)).Get());
        named->put_Filename(Bstr(U16(named_path)).Get());
    } else {
        std::printf("Torvane.dll not loaded from %ls: no figures through COM\n", TORVANE_DLL_PATH);
    }

    auto shown = std::make_unique<torvane::tracing::CTracker>(torvane::platform::DefaultServices());
    shown->SetFilename(U16(view_path));
    shown->SetViewPort(-1);
    Pump();

    // Opened as the library opens its files: every write goes to the file's current end.
    auto open_raw = [](const std::wstring& path) {
        return UniqueFileHandle(CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr));
    };
    UniqueFileHandle raw = open_raw(raw_path), raw2 = open_raw(raw2_path), floor = open_raw(floor_path);
    if (!raw || !raw2 || !floor) return 1;
    std::string floor_line;

    std::vector<Phase> phases = {
        {"WriteFile",
         [&] {
             DWORD put;
             WriteFile(raw.Get(), kBytes.data(), DWORD(kBytes.size()), &put, nullptr);
         }},
        {"WriteFile2",
         [&] {
             DWORD put;
             WriteFile(raw2.Get(), kBytes.data(), DWORD(kBytes.size()), &put, nullptr);
         }},
        {"floor",
         [&] {
             floor_line.resize(kText.size() + 6);
             std::memcpy(floor_line.data(), "CT- ", 4);
             const size_t n = 4 + torvane::platform::NarrowAsciiPrefix(kText, floor_line.data() + 4);
             std::memcpy(floor_line.data() + n, "\r\n", 2);
             DWORD put;
             WriteFile(floor.Get(), floor_line.data(), DWORD(n + 2), &put, nullptr);
         }},
        {"core", [&] { core->CallTrace(kText); }},
        {"textfile", [&] { files.WriteLine(text_file, full_line); }},
        // A line into the shown window costs milliseconds under Wine: fewer lines per round.
        {"viewport", [&] { shown->CallTrace(kText); }, 5, Pump},
    };
    if (through_com) {
        phases.push_back({"vtable", [&] { com->CallTrace(com_text.Get()); }});
        phases.push_back({"byname", [&] { CallByName(named.Get(), L"CallTrace", com_text.Get()); }});
        phases.push_back({"bin2dec", [&] { CallByName(tools.Get(), L"ConvertBin2Dec", empty.Get()); }});
        phases.push_back({"bin2dec_vt", [&] {
                              LONG value;
                              tools->ConvertBin2Dec(empty.Get(), &value);
                          }});
    }

    for (long done = 0, round = 0; done < lines; done += kBatch, ++round) {
        for (size_t k = 0; k < phases.size(); ++k) {
            Phase& p = phases[(k + round) % phases.size()];
            const double t0 = Now();
            for (long i = 0; i < p.batch; ++i) p.line();
            p.seconds += Now() - t0;
            p.lines += p.batch;
            if (p.after_batch) p.after_batch();  // outside the timed part
        }
    }

    // Every file closed before the files are deleted.
    shown->SetViewPort(0);
    shown.reset();
    core.reset();
    files.Close(text_file);
    com.Reset();
    named.Reset();
    tools.Reset();
    raw.Reset();
    raw2.Reset();
    floor.Reset();
    for (const auto* p :
         {&core_path, &text_path, &com_path, &view_path, &named_path, &raw_path, &raw2_path, &floor_path})
        DeleteFileW(p->c_str());

    auto per_line = [&](const char* name) {
        for (const auto& p : phases)
            if (std::strcmp(p.name, name) == 0) return p.seconds / p.lines;
        return 0.0;
    };
    const double base = per_line("WriteFile");
    for (const auto& p : phases)
        std::printf("%-10s %8ld lines %10.3f us/line  ratio to WriteFile %.3f\n", p.name, p.lines,
                    p.seconds / p.lines * 1e6, p.seconds / p.lines / base);
    std::printf("figure writefile2 %.4f\n", per_line("WriteFile2") / base);
    std::printf("figure floor %.4f\n", per_line("floor") / base);
    std::printf("figure core %.4f\n", per_line("core") / base);
    if (through_com) {
        std::printf("figure vtable %.4f\n", per_line("vtable") / base);
        std::printf("figure byname_us %.4f\n", (per_line("byname") - per_line("vtable")) * 1e6);
        std::printf("figure bin2dec_us %.4f\n", (per_line("bin2dec") - per_line("bin2dec_vt")) * 1e6);
        std::printf("(byname - bin2dec) / WriteFile %.3f\n", (per_line("byname") - per_line("bin2dec")) / base);
    }
    return 0;
}
