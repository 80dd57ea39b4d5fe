// Small helpers for the tracer's Windows tests: a scratch folder per test, reading files back,
// pumping the calling thread's messages, and finding windows of this process only (other test
// programs show their windows on the same display at the same time).
#pragma once
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace tracing_test {

inline std::u16string U16(const std::wstring& s) { return {s.begin(), s.end()}; }

// A folder of the running test's own below the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
        for (char& c : name)
            if (c == '/' || c == '\\') c = '_';
        path_ = std::wstring(temp) + L"torvane-tracing-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::wstring(name.begin(), name.end());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((path_ + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring file = path_ + L"\\" + data.cFileName;
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(file.c_str());
                }
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

inline std::string ReadFileBytes(const std::wstring& path) {
    std::string out;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<none>";
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    CloseHandle(h);
    return out;
}

inline void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
}

inline std::wstring WindowText(HWND hwnd) {
    wchar_t buf[1024] = {};
    GetWindowTextW(hwnd, buf, 1024);
    return buf;
}

inline std::wstring ClassName(HWND hwnd) {
    wchar_t buf[64] = {};
    GetClassNameW(hwnd, buf, 64);
    return buf;
}

// Dispatches this thread's messages until `done` holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Window enumeration with a test of the caller's: the system calls back through a stdcall
// function, which hands each window to the test until one matches.
using WindowTest = std::function<bool(HWND)>;

struct WindowSearch {
    const WindowTest* test;
    HWND found;
};

inline BOOL CALLBACK TakeFirstMatch(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if ((*search->test)(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

inline bool OwnedByThisProcess(HWND hwnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process == GetCurrentProcessId();
}

// A visible top-level window of this process with exactly this title, or null.
inline HWND OwnWindow(const std::wstring& title) {
    WindowTest test = [&](HWND hwnd) {
        return OwnedByThisProcess(hwnd) && IsWindowVisible(hwnd) && WindowText(hwnd) == title;
    };
    WindowSearch search{&test, nullptr};
    EnumWindows(TakeFirstMatch, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The same, waited for up to `milliseconds` (for a driver thread while the window is made).
inline HWND WaitForOwnWindow(const std::wstring& title, int milliseconds = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND hwnd = OwnWindow(title)) return hwnd;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

// The first child window (at any depth) that passes `test`, or null.
inline HWND FindChild(HWND parent, const WindowTest& test) {
    WindowSearch search{&test, nullptr};
    EnumChildWindows(parent, TakeFirstMatch, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The child window whose text is `text` (a button or label caption), or null.
inline HWND FindChildByText(HWND parent, const std::wstring& text) {
    return FindChild(parent, [&](HWND child) { return WindowText(child) == text; });
}

}  // namespace tracing_test
