// Two processes append numbered lines to one file at the same time; the parent then counts the
// lines of each that arrived whole. Three ways of writing, each in its own file:
//   bare     a FILE_APPEND_DATA handle and WriteFile, without the library
//   library  the file layer's WriteLine on a file opened for appending
//   locked   bare, between LockFileEx and UnlockFileEx of the whole file
// On Windows an append handle writes atomically at the end, so nothing is lost; Wine looks the
// end up and writes there in two steps, so lines of the two processes can overwrite each other.
// Usage: two_process_append [LINES]   (a child is started as: two_process_append child WAY FILE LINES)
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

#include "platform/services.h"
#include "platform/win32/owners.h"
#include "support/win32/child_process.h"

namespace {

using torvane::platform::win32::UniqueFileHandle;

std::string LineOf(DWORD writer, long i) {
    return std::to_string(writer) + "-" + std::to_string(i) + "-abcdefghij\r\n";
}

int Child(const std::wstring& way, const std::wstring& path, long lines) {
    const DWORD me = GetCurrentProcessId();
    if (way == L"library") {
        auto& files = torvane::platform::DefaultTextFiles();
        const int n = files.Open(std::u16string(path.begin(), path.end()), torvane::platform::OpenMode::Append);
        for (long i = 0; i < lines; ++i) {
            const std::string line = LineOf(me, i);
            files.WriteLine(n, std::u16string(line.begin(), line.end() - 2));
        }
        files.Close(n);
        return 0;
    }
    const UniqueFileHandle file(CreateFileW(path.c_str(),
                                            FILE_APPEND_DATA | SYNCHRONIZE | (way == L"locked" ? GENERIC_READ : 0),
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
    if (!file) return 1;
    const HANDLE h = file.Get();
    for (long i = 0; i < lines; ++i) {
        const std::string line = LineOf(me, i);
        DWORD put = 0;
        OVERLAPPED whole{};
        if (way == L"locked") LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
        WriteFile(h, line.data(), DWORD(line.size()), &put, nullptr);
        if (way == L"locked") UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &whole);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 5 && std::wstring(argv[1]) == L"child")
        return Child(argv[2], argv[3], std::wcstol(argv[4], nullptr, 10));
    const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 20000;
    wchar_t temp[MAX_PATH], self[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    for (const wchar_t* way : {L"bare", L"library", L"locked"}) {
        const std::wstring path = std::wstring(temp) + L"torvane-two-" + way + L".txt";
        DeleteFileW(path.c_str());
        torvane::testing::ChildProcess children[2];
        DWORD ids[2];
        for (int k = 0; k < 2; ++k) {
            if (!children[k].Start(L"\"" + std::wstring(self) + L"\" child " + way + L" \"" + path + L"\" " +
                                   std::to_wstring(lines)))
                return 1;
            ids[k] = children[k].id();
        }
        const HANDLE both[] = {children[0].handle(), children[1].handle()};
        WaitForMultipleObjects(2, both, TRUE, INFINITE);

        std::string content;
        {
            const UniqueFileHandle file(
                CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
            char buffer[65536];
            DWORD got = 0;
            while (ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got) content.append(buffer, got);
        }
        DeleteFileW(path.c_str());
        std::map<DWORD, long> whole;
        long torn = 0;
        for (size_t at = 0; at < content.size();) {
            size_t end = content.find("\r\n", at);
            if (end == std::string::npos) end = content.size();
            const std::string line = content.substr(at, end - at) + "\r\n";
            bool ok = false;
            for (DWORD id : ids) {
                const std::string lead = std::to_string(id) + "-";
                if (line.rfind(lead, 0) == 0 && line.size() > lead.size() && line.ends_with("-abcdefghij\r\n")) {
                    const long i = std::strtol(line.c_str() + lead.size(), nullptr, 10);
                    if (line == LineOf(id, i)) ++whole[id], ok = true;
                }
            }
            torn += !ok;
            at = end + 2;
        }
        std::printf("%-8ls 2 x %ld lines: %ld and %ld whole, %ld torn, %ld lost\n", way, lines, whole[ids[0]],
                    whole[ids[1]], torn, 2 * lines - whole[ids[0]] - whole[ids[1]]);
    }
    return 0;
}
