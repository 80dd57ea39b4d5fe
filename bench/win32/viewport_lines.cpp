// Lines a second into the shown viewport while the client does not handle its messages, against
// the edit control's own cost in the same run:
//   edit        SetWindowTextW into a twin of the viewport's output box (the platform's floor)
//   edit+paint  the same, painted after every line with UpdateWindow: the baseline
//   CallTrace   CTracker::CallTrace with the viewport shown, no messages handled in between
// The twin is a window of the viewport's own class, styles and size holding an edit of the box's
// class, styles, size and font. Each round times every phase over LINES lines; prints lines a
// second and each phase's time a line as a ratio to "edit+paint", min / median / max over the
// rounds, then "figure viewport_paint R" with the median ratio of "CallTrace" (scripts/bench.sh).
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
#include "platform/win32/owners.h"
#include "support/temp_folder.h"
#include "support/win32/window_finder.h"
#include "tracing/ctracker.h"

namespace {

using torvane::bench::Now;
using torvane::bench::Pump;
using torvane::bench::U16;

struct Phase {
    const char* name;
    std::function<void(long)> line;
    std::vector<double> per_line;  // seconds, one a round
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The multi-line edit of the viewport window.
HWND OutputBox(HWND window) {
    return torvane::testing::FindChild(window, [](HWND child) {
        return lstrcmpiW(torvane::testing::ClassName(child).c_str(), L"Edit") == 0 &&
               (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE);
    });
}

// A copy of `original` (class, styles, size, font) on `parent`, or at `x`, `y` on the screen for a
// top-level window.
HWND Twin(HWND original, HWND parent, int x, int y) {
    RECT r{};
    GetWindowRect(original, &r);
    if (parent) {
        MapWindowPoints(nullptr, GetParent(original), reinterpret_cast<POINT*>(&r), 2);
        x = r.left;
        y = r.top;
    }
    const std::wstring window_class = torvane::testing::ClassName(original);
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(original, GWLP_HINSTANCE));
    HWND twin = CreateWindowExW(static_cast<DWORD>(GetWindowLongW(original, GWL_EXSTYLE)), window_class.c_str(),
                                L"twin", static_cast<DWORD>(GetWindowLongW(original, GWL_STYLE)), x, y,
                                r.right - r.left, r.bottom - r.top, parent, nullptr, module, nullptr);
    if (twin) SendMessageW(twin, WM_SETFONT, SendMessageW(original, WM_GETFONT, 0, 0), FALSE);
    return twin;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 100;
    const long rounds = argc > 2 ? std::wcstol(argv[2], nullptr, 10) : 15;
    if (lines < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: viewport_lines [LINES [ROUNDS]], both at least 1\n");
        return 2;
    }
    const torvane::testing::TempFolder folder;
    const std::wstring path = folder.path().wstring() + L"\\viewport.txt";

    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    auto module = torvane::platform::DefaultAppInfo().Get().module_name;
    HWND viewport = torvane::testing::OwnWindow(L"Tracking " + std::wstring(module.begin(), module.end()));
    HWND box = viewport ? OutputBox(viewport) : nullptr;
    // Beside the viewport, not over it: both are painted on the screen.
    RECT placed{};
    if (viewport) GetWindowRect(viewport, &placed);
    const torvane::platform::win32::UniqueHwnd frame(box ? Twin(viewport, nullptr, placed.right + 20, placed.top)
                                                         : nullptr);
    HWND edit = frame ? Twin(box, frame.Get(), 0, 0) : nullptr;  // goes with its frame
    if (!edit) {
        std::fprintf(stderr, "viewport_lines: no viewport window or no twin of it\n");
        return 1;
    }
    ShowWindow(frame.Get(), SW_SHOWNOACTIVATE);
    UpdateWindow(frame.Get());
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
        {"CallTrace", [&](long i) { tracker.CallTrace(text(i)); }, {}},
    };
    // Short rounds, each starting with another phase: a spell of load on the machine falls on
    // every phase alike, and the median round leaves it out.
    for (long round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < phases.size(); ++k) {
            auto& p = phases[(k + static_cast<size_t>(round)) % phases.size()];
            Pump();  // untimed: what the phase before left to paint
            const double t0 = Now();
            for (long i = 0; i < lines; ++i) p.line(i);
            p.per_line.push_back((Now() - t0) / double(lines));
        }
    }
    tracker.SetViewPort(0);
    DeleteFileW(path.c_str());

    const std::vector<double>& base = phases[1].per_line;
    double calltrace_ratio = 0;
    for (const auto& p : phases) {
        std::vector<double> ratios, per_second;
        for (size_t r = 0; r < p.per_line.size(); ++r) {
            ratios.push_back(p.per_line[r] / base[r]);
            per_second.push_back(1.0 / p.per_line[r]);
        }
        std::printf("%-10s lines/s %7.0f / %7.0f / %7.0f   ratio to edit+paint %.3f / %.3f / %.3f\n", p.name,
                    *std::min_element(per_second.begin(), per_second.end()), Median(per_second),
                    *std::max_element(per_second.begin(), per_second.end()),
                    *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
                    *std::max_element(ratios.begin(), ratios.end()));
        if (&p == &phases.back()) calltrace_ratio = Median(ratios);
    }
    std::printf("figure viewport_paint %.4f\n", calltrace_ratio);
    return 0;
}
