// Traces N lines into a file and then ends itself at once with TerminateProcess, so that
// nothing of the run time's shutdown runs. Usage: tracing_kill_child FILE N
#include <windows.h>

#include <cwchar>
#include <string>

#include "tracing/ctracker.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::wstring file = argv[1];
    const long n = std::wcstol(argv[2], nullptr, 10);
    auto* tracker = new torvane::tracing::CTracker();  // never released: the kill is the end
    tracker->SetFilename(std::u16string(file.begin(), file.end()));
    for (long i = 1; i <= n; ++i) {
        std::wstring text = L"Line " + std::to_wstring(i);
        tracker->CallTrace(std::u16string(text.begin(), text.end()));
    }
    TerminateProcess(GetCurrentProcess(), 3);
    return 1;  // not reached
}
