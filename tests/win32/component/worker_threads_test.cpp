// Worker threads of a host: a child process runs apartments that use every class and end; each
// thread must end within a bounded wait and the process must exit normally.
#include "component_test_support.h"

namespace torvane::component::testing {
namespace {

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

TEST(WorkerThreads, ApartmentsThatUsedEveryClassEndAndTheProcessExits) {
    TempFolder scratch;
    const std::wstring folder = scratch / L"";
    std::wstring command = L"\"" + BesideThisProgram(L"component_worker_threads_child.exe") + L"\" \"" +
                           folder.substr(0, folder.size() - 1) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
        << GetLastError();
    CloseHandle(child.hThread);
    const DWORD waited = WaitForSingleObject(child.hProcess, 60000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(child.hProcess, 99);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the child did not exit within 60 s";
    EXPECT_EQ(code, 0u) << "1: a call failed, 3: a thread did not end within 5 s";
    // Each thread's work reached its files: the dump, and the entry its release dumped.
    for (int index : {0, 1, 4, 10, 15}) {
        const std::string log = scratch.Read(L"error" + std::to_wstring(index) + L".log");
        EXPECT_NE(log.find("Worker.Run"), std::string::npos) << index;
        EXPECT_NE(scratch.Read(L"trace" + std::to_wstring(index) + L".txt").find("VT- Work"), std::string::npos)
            << index;
    }
}

}  // namespace
}  // namespace torvane::component::testing
