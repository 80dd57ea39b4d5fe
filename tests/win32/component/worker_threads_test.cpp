// Worker threads of a host: a child process runs apartments that use every class and end; each
// thread must end within a bounded wait and the process must exit normally.
#include "component_test_support.h"
#include "support/win32/child_process.h"

namespace torvane::component::testing {
namespace {

using torvane::testing::BesideThisProgram;
using torvane::testing::ChildOutput;
using torvane::testing::ChildRun;
using torvane::testing::RunChild;

TEST(WorkerThreads, ApartmentsThatUsedEveryClassEndAndTheProcessExits) {
    TempFolder scratch;
    const std::wstring folder = scratch / L"";
    const ChildRun run = RunChild(scratch,
                                  L"\"" + BesideThisProgram(L"component_worker_threads_child.exe") + L"\" \"" +
                                      folder.substr(0, folder.size() - 1) + L"\"",
                                  ChildOutput::Together);
    ASSERT_NE(run.exit_code, ~0u) << run.out;  // it started and exited within a minute
    EXPECT_EQ(run.exit_code, 0u) << "1: a call failed, 3: a thread did not end within 5 s\n" << run.out;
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
