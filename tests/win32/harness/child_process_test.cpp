// The one child-process runner: what it reads back, and that no child outlives it, neither one
// that does not end in time nor one whose owner goes early (a failed assertion returns).
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/owners.h"
#include "support/temp_folder.h"
#include "support/win32/child_process.h"

namespace torvane::testing {
namespace {

std::wstring Child(const std::wstring& arguments) {
    return L"\"" + BesideThisProgram(L"harness_child.exe") + L"\" " + arguments;
}

bool Running(DWORD id) {
    const platform::win32::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
    return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

// How many children of this process that are the test's child still run.
int ChildrenRunning() {
    const platform::win32::UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return -1;
    int running = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        if (entry.th32ParentProcessID == GetCurrentProcessId() &&
            _wcsicmp(entry.szExeFile, L"harness_child.exe") == 0 && Running(entry.th32ProcessID))
            ++running;
    }
    return running;
}

TEST(ChildProcess, RunChildReadsTheExitCodeAndTheOutputApartOrTogether) {
    TempFolder scratch;
    const ChildRun apart = RunChild(scratch, Child(L"exit 7"), ChildOutput::Apart);
    EXPECT_EQ(apart.exit_code, 7u);
    EXPECT_EQ(apart.out, "out");
    EXPECT_EQ(apart.err, "err");
    const ChildRun together = RunChild(scratch, Child(L"exit 0"), ChildOutput::Together);
    EXPECT_EQ(together.exit_code, 0u);
    EXPECT_EQ(together.out, "outerr");
}

TEST(ChildProcess, AChildThatDoesNotEndInTimeIsEndedAndSaysSo) {
    TempFolder scratch;
    const ChildRun run = RunChild(scratch, Child(L"hang"), ChildOutput::Apart, nullptr, 1000);
    EXPECT_EQ(run.exit_code, ~0u);
    EXPECT_NE(run.err.find("did not end within 1 s"), std::string::npos) << run.err;
    EXPECT_EQ(ChildrenRunning(), 0);
}

TEST(ChildProcess, AChildStillRunningWhenItsOwnerGoesIsEnded) {
    DWORD id = 0;
    {
        ChildProcess child;
        ASSERT_TRUE(child.Start(Child(L"hang"))) << child.error();
        id = child.id();
        EXPECT_FALSE(child.Wait(0));
        EXPECT_EQ(child.ExitCode(), ~0u);  // none while it runs
    }
    EXPECT_FALSE(Running(id)) << "process " << id << " still runs";
    EXPECT_EQ(ChildrenRunning(), 0);
}

TEST(ChildProcess, AProgramThatIsNotThereIsAClearResult) {
    // Not a start that Wine failed: kept out of the harness's list of programs started again.
    wchar_t log[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TORVANE_RESTART_LOG", log, MAX_PATH);
    SetEnvironmentVariableW(L"TORVANE_RESTART_LOG", nullptr);
    TempFolder scratch;
    const ChildRun run = RunChild(scratch, L"\"" + (scratch / L"missing.exe") + L"\"", ChildOutput::Apart);
    if (length > 0 && length < MAX_PATH) SetEnvironmentVariableW(L"TORVANE_RESTART_LOG", log);
    EXPECT_EQ(run.exit_code, ~0u);
    EXPECT_EQ(run.err, "the program could not be started: error " + std::to_string(ERROR_FILE_NOT_FOUND));
}

}  // namespace
}  // namespace torvane::testing
