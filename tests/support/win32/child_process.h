// A program run from a test as a child process: its output into files of a folder (programs
// Wine starts on the side would hold a pipe open), its exit code read back.
#pragma once
#include <windows.h>

#include <cstdio>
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

// Tells on standard error, and in the file TORVANE_RESTART_LOG names when set, that `command`
// could not be started and is started once more.
inline void NoteRestart(const std::wstring& command, DWORD error) {
    std::string note = "RunChild: CreateProcessW failed with error " + std::to_string(error) + " for ";
    for (wchar_t c : command) note += c < 0x80 ? static_cast<char>(c) : '?';
    note += ": started again\n";
    std::fputs(note.c_str(), stderr);
    wchar_t log[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TORVANE_RESTART_LOG", log, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    std::wstring path = log;
    if (path[0] == L'/') path = L"Z:" + path;  // the harness names a Linux path; Wine's Z: is its root
    const platform::win32::UniqueFileHandle file(CreateFileW(
        path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (file) WriteFile(file.Get(), note.data(), static_cast<DWORD>(note.size()), &written, nullptr);
}

// Runs `command` in `cwd` (the test's own folder when null) and waits at most a minute; a program
// that hangs is ended; one that cannot be started is tried once more (NoteRestart). Each run writes files of its own: a
// program started on the side by an earlier run may still hold that run's file open. Why a program did not run goes
// where its standard error would have.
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
    BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd, &si, &pi);
    if (!started) {
        // Wine now and then fails to create a process it creates on the next call: once more.
        NoteRestart(command, GetLastError());
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, cwd, &si, &pi);
    }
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
