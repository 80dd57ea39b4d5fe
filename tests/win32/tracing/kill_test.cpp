// A client killed right after its last trace call loses no line: every line reached the
// system before CallTrace returned.
#include <gtest/gtest.h>

#include <string>

#include "win32_test_support.h"

namespace {

using namespace tracing_test;

// The child program must lie in the folder of this test program: the path is cut just after its
// last separator, so C:\t\a.exe gives C:\t\tracing_kill_child.exe.
std::wstring ChildPath() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"tracing_kill_child.exe";
}

TEST(TrackerKilledClient, LosesNoLine) {
    const long n = 500;
    for (const wchar_t* mode : {L"core", L"dll"}) {
        SCOPED_TRACE(std::string(mode, mode + wcslen(mode)));
        // A new folder for each mode: a file left by the first would make the second child ask
        // whether to overwrite it, and nobody answers.
        TempFolder scratch;
        const std::wstring file = scratch / L"killed.txt";
        // The quotes keep a path with spaces one argument; the child returns 2 unless it gets
        // exactly three.
        std::wstring command = L"\"" + ChildPath() + L"\" " + mode + L" \"" + file + L"\" " + std::to_wstring(n);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        // CreateProcessW may write into the command line, hence the mutable buffer.
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            << "cannot start " << std::string(command.begin(), command.end());
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        EXPECT_EQ(code, 3u);  // ended by TerminateProcess, not by returning

        std::string expected;
        for (long i = 1; i <= n; ++i) expected += "CT- Line " + std::to_string(i) + "\r\n";
        std::string content = ReadFileBytes(file);
        // Checked first because the unsigned subtraction below would wrap on a shorter file.
        ASSERT_GE(content.size(), expected.size());
        EXPECT_EQ(content.substr(content.size() - expected.size()), expected);
        EXPECT_EQ(content.find("CT- "), content.size() - expected.size());  // one header, then the lines
    }
}

}  // namespace
