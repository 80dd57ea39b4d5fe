// A client killed right after its last trace call loses no line: every line reached the
// system before CallTrace returned.
#include <gtest/gtest.h>

#include <string>

#include "support/win32/child_process.h"
#include "win32_test_support.h"

namespace {

using namespace tracing_test;
using torvane::testing::BesideThisProgram;
using torvane::testing::ChildOutput;
using torvane::testing::ChildRun;
using torvane::testing::RunChild;

TEST(TrackerKilledClient, LosesNoLine) {
    const long n = 500;
    for (const wchar_t* mode : {L"core", L"dll"}) {
        SCOPED_TRACE(Narrow(mode));
        TempFolder scratch;
        const std::wstring file = scratch / L"killed.txt";
        const ChildRun run = RunChild(scratch,
                                      L"\"" + BesideThisProgram(L"tracing_kill_child.exe") + L"\" " + mode + L" \"" +
                                          file + L"\" " + std::to_wstring(n),
                                      ChildOutput::Together);
        ASSERT_EQ(run.exit_code, 3u) << run.out;  // ended by TerminateProcess, not by returning

        std::string expected;
        for (long i = 1; i <= n; ++i) expected += "CT- Line " + std::to_string(i) + "\r\n";
        std::string content = ReadFileBytes(file);
        ASSERT_GE(content.size(), expected.size());
        EXPECT_EQ(content.substr(content.size() - expected.size()), expected);
        EXPECT_EQ(content.find("CT- "), content.size() - expected.size());  // one header, then the lines
    }
}

}  // namespace
