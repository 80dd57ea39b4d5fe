// Lines a second into the shown viewport while the client does not handle its messages, against
// the edit control's own cost in the same run:
//   edit        SetWindowTextW into a bare edit of the output box's styles (the platform's floor)
//   edit+paint  the same, painted after every line with UpdateWindow
//   viewport    CTracker::CallTrace with the viewport shown, no messages handled in between
// Each round times every phase over LINES lines; prints lines a second and each phase's time a
// line as a ratio to "edit", min / median / max over the rounds.
// Usage: viewport_lines [LINES [ROUNDS]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/services.h"
#include "support/temp_folder.h"
#include "tracing/ctracker.h"

namespace {

using torvane::bench::Now;

using torvane::bench::U16;

using torvane::bench::Pump;

struct Phase {
    const char* name;
    std::function<void(long)> line;
    std::vector<double> per_line;  // seconds, one a round
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 300;
    const long rounds = argc > 2 ? std::wcstol(argv[2], nullptr, 10) : 5;
    const torvane::testing::TempFolder folder;
    const std::wstring path = folder.path().wstring() + L"\\viewport.txt";

    torvane::tracing::CTracker tracker(torvane::platform::DefaultPlatform());
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);

    // A window of its own holding an edit as the viewport makes its output box.
    HWND frame = CreateWindowExW(0, L"STATIC", L"bare edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 420, 180,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND edit =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 15,
                        8, 363, 77, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    Pump();

    auto text = [](long i) { return u"Customer.OpenInvoice(InvoiceNo = " + U16(std::to_wstring(i)) + u")"; };
    auto line = [&](long i) { return u"CT- " + text(i); };
    std::vector<Phase> phases = {
        {"edit", [&](long i) { SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(line(i).c_str())); }, {}},
        {"edit+paint",
         [&](long i) {
             SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(line(i).c_str()));
             UpdateWindow(edit);
         },
         {}},
        {"viewport", [&](long i) { tracker.CallTrace(text(i)); }, {}},
    };
    for (long round = 0; round < rounds; ++round) {
        for (auto& p : phases) {
            Pump();  // untimed: what the phase before left to paint
            const double t0 = Now();
            for (long i = 0; i < lines; ++i) p.line(i);
            p.per_line.push_back((Now() - t0) / double(lines));
        }
    }
    tracker.SetViewPort(0);
    DestroyWindow(frame);
    DeleteFileW(path.c_str());

    std::vector<double> base = phases[0].per_line;
    for (const auto& p : phases) {
        std::vector<double> ratios, per_second;
        for (size_t r = 0; r < p.per_line.size(); ++r) {
            ratios.push_back(p.per_line[r] / base[r]);
            per_second.push_back(1.0 / p.per_line[r]);
        }
        std::printf("%-10s lines/s %7.0f / %7.0f / %7.0f   ratio to edit %.2f / %.2f / %.2f\n", p.name,
                    *std::min_element(per_second.begin(), per_second.end()), Median(per_second),
                    *std::max_element(per_second.begin(), per_second.end()),
                    *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
    return 0;
}
