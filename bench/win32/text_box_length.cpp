// What a text costs the two multi-line boxes under Wine, by its length: the viewport's output box
// (vertical scroll bar) and the error dialog's message box (no scroll bars), each a real window
// of its stored design. For each length the text is handed to the edit control whole
// (SetWindowTextW on its handle) and through the toolkit (SetText, which shows at most
// platform::kShownTextLimit characters); each figure is a ratio against a short line set the same
// way in the same run. Texts are words ("word word ...") or one unbroken run of letters.
// Prints milliseconds per text and the ratios.
// Usage: text_box_length [MAX_WHOLE_LENGTH]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "errors/err_dialog_design.h"
#include "platform/services.h"
#include "platform/shown_text.h"
#include "platform/win32/toolkit_window.h"
#include "tracing/viewport_design.h"
#include "bench_support.h"

namespace {

using namespace torvane;

using torvane::bench::Now;

using torvane::bench::Pump;

std::u16string Text(size_t length, bool words) {
    std::u16string text;
    text.reserve(length);
    while (text.size() < length) text += words ? u"word " : u"abcdefghij";
    text.resize(length);
    return text;
}

// Milliseconds per call of `set`, the best of a few rounds, each repeated until it took a while.
double Milliseconds(const std::function<void()>& set) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        int calls = 0;
        const double start = Now();
        double elapsed = 0;
        do {
            set();
            Pump();
            ++calls;
            elapsed = Now() - start;
        } while (elapsed < 0.05 && calls < 1000);
        best = std::min(best, elapsed * 1000 / calls);
    }
    return best;
}

struct Box {
    const char* name;
    const platform::WindowDesign& design;
    const char16_t* control;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const size_t max_whole = argc > 1 ? static_cast<size_t>(_wtoi(argv[1])) : 16384;
    const Box boxes[] = {{"viewport", tracing::ViewportDesign(), tracing::kTxtOutPut},
                         {"dialog", errors::ErrDialogDesign(), errors::kTxtMsg.data()}};
    const std::u16string baseline = u"CT- Customer.OpenInvoice(InvoiceNo = 4711)";
    std::printf("shown-text limit: %zu characters\n", platform::kShownTextLimit);
    for (const Box& box : boxes) {
        auto window = platform::DefaultToolkit().Create(box.design, {});
        window->ShowModeless();
        auto& control = static_cast<platform::win32::Win32Control&>(window->Find(box.control));
        const HWND edit = control.Handle();
        const double base_ms = Milliseconds([&] { control.SetText(baseline); });
        std::printf("%s: short line %.3f ms\n", box.name, base_ms);
        std::printf("  %-6s %8s %12s %8s %12s %8s\n", "text", "length", "whole ms", "ratio", "toolkit ms", "ratio");
        for (bool words : {true, false}) {
            for (size_t length = 256; length <= std::max<size_t>(max_whole, 1u << 20); length *= 2) {
                const std::u16string text = Text(length, words);
                double whole = -1;
                if (length <= max_whole) {
                    const std::wstring w(text.begin(), text.end());
                    whole = Milliseconds([&] { SetWindowTextW(edit, w.c_str()); });
                }
                const double shown = Milliseconds([&] { control.SetText(text); });
                if (whole >= 0)
                    std::printf("  %-6s %8zu %12.3f %8.1f %12.3f %8.1f\n", words ? "words" : "letters", length, whole,
                                whole / base_ms, shown, shown / base_ms);
                else
                    std::printf("  %-6s %8zu %12s %8s %12.3f %8.1f\n", words ? "words" : "letters", length, "-", "-",
                                shown, shown / base_ms);
            }
        }
        window->Unload();
    }
    return 0;
}
