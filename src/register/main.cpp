// torvane-register: registers Torvane.dll for all users, as the system's regsvr32 does, or for
// the current user only. Run with /? for its usage and exit codes.
#include <windows.h>

#include <string>
#include <vector>

#include "register/command_line.h"
#include "register/console.h"
#include "register/registrar.h"

namespace {

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace torvane::register_tool;
    const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::wstring>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        Print(STD_ERROR_HANDLE, L"torvane-register: " + parsed.error + L"\n\n" + kUsage);
        return kBadUsage;
    }
    if (parsed.options.help) {
        Print(STD_OUTPUT_HANDLE, kUsage);
        return kSucceeded;
    }
    const Outcome outcome = Run(parsed.options, ProgramFolder());
    if (outcome.code != kSucceeded)
        Print(STD_ERROR_HANDLE, L"torvane-register: " + outcome.message + L"\n");
    else if (!parsed.options.silent)
        Print(STD_OUTPUT_HANDLE, outcome.message + L"\n");
    return outcome.code;
}
