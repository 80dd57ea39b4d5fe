// A program run from a test as a child process: its output into files of a folder (programs
// Wine starts on the side would hold a pipe open), its exit code read back. The child is owned:
// whatever path the test takes (a failed assertion returns early), a child still running is
// ended and waited for, and its handles are closed.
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

// The path of the program `name` in this program's folder (a test's child sits beside it).
inline std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self, n < MAX_PATH ? n : 0);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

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

// One child process. The destructor ends a child that is still running (exit code 1) and waits
// until it has gone, so no test leaves one behind; so does a second Start() for the first child.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { End(); }

    // Starts `command` in `cwd` (this process's current folder when null) with the given standard
    // handles (null: none given, the child gets its own). One that cannot be started is tried
    // once more (NoteRestart). False with the system's error in error() when it never started.
    bool Start(std::wstring command, const wchar_t* cwd = nullptr, HANDLE out = nullptr, HANDLE err = nullptr) {
        End();
        process_.Reset();
        thread_.Reset();
        STARTUPINFOW si{};
        si.cb = sizeof si;
        const bool redirected = out || err;
        if (redirected) {
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
            si.hStdOutput = out;
            si.hStdError = err;
        }
        PROCESS_INFORMATION pi{};
        auto create = [&] {
            return CreateProcessW(nullptr, command.data(), nullptr, nullptr, redirected, 0, nullptr, cwd, &si, &pi);
        };
        BOOL started = create();
        if (!started) {
            // Wine now and then fails to create a process it creates on the next call: once more.
            NoteRestart(command, GetLastError());
            started = create();
        }
        if (!started) {
            error_ = GetLastError();
            return false;
        }
        process_.Reset(pi.hProcess);
        thread_.Reset(pi.hThread);
        return true;
    }

    // Waits at most `milliseconds` for the child to end; true when it has.
    bool Wait(DWORD milliseconds) {
        return process_ && WaitForSingleObject(process_.Get(), milliseconds) == WAIT_OBJECT_0;
    }

    // The exit code of a child that has ended; ~0u while it runs or when it never started.
    DWORD ExitCode() const {
        DWORD code = ~0u;
        if (!process_ || WaitForSingleObject(process_.Get(), 0) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_.Get(), &code))
            return ~0u;
        return code;
    }

    // Ends the child if it still runs and waits until it has gone.
    void End() {
        if (!process_) return;
        if (WaitForSingleObject(process_.Get(), 0) != WAIT_OBJECT_0) {
            TerminateProcess(process_.Get(), 1);
            WaitForSingleObject(process_.Get(), 10000);
        }
    }

    bool started() const { return static_cast<bool>(process_); }
    DWORD error() const { return error_; }
    DWORD id() const { return process_ ? GetProcessId(process_.Get()) : 0; }
    HANDLE handle() const { return process_.Get(); }

private:
    platform::win32::UniqueHandle process_, thread_;
    DWORD error_ = 0;
};

// Runs `command` in `cwd` (this process's current folder when null) and waits at most `timeout_ms`
// (a minute unless told); a program that does not end by then is ended. Each run writes files of
// its own: a program started on the side by an earlier run may still hold that run's file open.
// Why a program did not run, or did not end, goes where its standard error would have.
inline ChildRun RunChild(const TempFolder& folder, std::wstring command, ChildOutput output,
                         const wchar_t* cwd = nullptr, DWORD timeout_ms = 60000) {
    using platform::win32::UniqueFileHandle;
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
    ChildProcess child;
    const bool started =
        child.Start(std::move(command), cwd, out.Get(), output == ChildOutput::Apart ? err.Get() : out.Get());
    out.Reset();
    err.Reset();
    if (!started) {
        why = "the program could not be started: error " + std::to_string(child.error());
        return run;
    }
    const bool ended = child.Wait(timeout_ms);
    child.End();  // the files are read once no one writes them
    if (ended) run.exit_code = child.ExitCode();
    run.out = folder.Read(out_name);
    if (output == ChildOutput::Apart) run.err = folder.Read(err_name);
    if (!ended) why += "\n[the program did not end within " + std::to_string(timeout_ms / 1000) + " s and was ended]";
    return run;
}

}  // namespace torvane::testing
