// torvane-register.exe run as a child process, its output and exit code read back.
#pragma once
#include <windows.h>

#include <string>

#include "support/temp_folder.h"

namespace torvane::registration::testing {

struct ToolRun {
    DWORD exit_code = ~0u;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `program arguments` in `folder`, its output into files there, and waits at most a minute.
inline ToolRun RunTool(const torvane::testing::TempFolder& folder, const std::wstring& arguments,
                       const std::wstring& program = TORVANE_TOOL_PATH) {
    static unsigned runs = 0;
    const std::wstring n = std::to_wstring(++runs);
    ToolRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    auto open = [&](const std::wstring& name) {
        return CreateFileW((folder / name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           CREATE_ALWAYS, 0, nullptr);
    };
    HANDLE out = open(L"out-" + n + L".txt"), err = open(L"err-" + n + L".txt");
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    std::wstring command = L"\"" + program + L"\" " + arguments;
    const std::wstring cwd = folder.path().native();
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd.c_str(), &si, &pi);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        run.err = "the tool could not be started: error " + std::to_string(GetLastError());
        return run;
    }
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &run.exit_code);
    else
        TerminateProcess(pi.hProcess, 1);  // a hang: exit_code says the run did not end
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    run.out = folder.Read(L"out-" + n + L".txt");
    run.err = folder.Read(L"err-" + n + L".txt");
    return run;
}

// UTF-8, as the tool writes to a file.
inline std::string Narrow(const std::wstring& s) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline std::wstring Widen(const std::string& s) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

}  // namespace torvane::registration::testing
