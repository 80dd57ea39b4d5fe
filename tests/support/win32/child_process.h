// A program run from a test as a child process: its output into files of a folder (programs
// Wine starts on the side would hold a pipe open), its exit code read back.
#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/owners.h"
#include "support/temp_folder.h"

namespace torvane::testing {

enum class ChildOutput { Apart, Together };  // standard error in a file of its own, or with standard output

struct ChildRun {
    DWORD exit_code = ~0u;  // stays so when the program could not start or did not end in time
    std::string out;        // standard output (with standard error when Together)
    std::string err;        // standard error when Apart
};

// Runs `command` in `cwd` (the test's own folder when null) and waits at most a minute; a program
// that hangs is ended. Each run writes files of its own: a program started on the side by an
// earlier run may still hold that run's file open. Why a program did not run goes where its
// standard error would have.
inline ChildRun RunChild(const TempFolder& folder, std::wstring command, ChildOutput output,
                         const wchar_t* cwd = nullptr) {
    using platform::win32::UniqueFileHandle;
    using platform::win32::UniqueHandle;
    static unsigned runs = 0;
    const std::wstring n = std::to_wstring(++runs);
    const std::wstring out_name = L"out-" + n + L".txt", err_name = L"err-" + n + L".txt";
    ChildRun run;
    std::string& why = output == ChildOutput::Apart ? run.err : run.out;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    auto open = [&](const std::wstring& name) {
        return UniqueFileHandle(CreateFileW((folder / name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            &inherit, CREATE_ALWAYS, 0, nullptr));
    };
    UniqueFileHandle out = open(out_name), err;
    if (output == ChildOutput::Apart) err = open(err_name);
    if (!out || (output == ChildOutput::Apart && !err)) {
        why = "the output files could not be made: error " + std::to_string(GetLastError());
        return run;
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out.Get();
    si.hStdError = output == ChildOutput::Apart ? err.Get() : out.Get();
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd, &si, &pi);
    out.Reset();
    err.Reset();
    if (!started) {
        why = "the program could not be started: error " + std::to_string(GetLastError());
        return run;
    }
    const UniqueHandle process(pi.hProcess), thread(pi.hThread);
    if (WaitForSingleObject(process.Get(), 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.Get(), &run.exit_code);
    else
        TerminateProcess(process.Get(), 1);
    run.out = folder.Read(out_name);
    if (output == ChildOutput::Apart) run.err = folder.Read(err_name);
    return run;
}

}  // namespace torvane::testing
