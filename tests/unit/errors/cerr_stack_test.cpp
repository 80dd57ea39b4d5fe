// The error stack and what Log puts on it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cerr_fixture.h"
#include "errors/error_stack.h"

namespace torvane::errors {
namespace {

using testing::CErrFixture;
using testing::FakeCaller;
using testing::kHeader;

std::u16string Numbered(int n) {
    const std::string s = "entry" + std::to_string(n);
    return {s.begin(), s.end()};
}

TEST(ErrorStack, PopsNewestFirstAndAnEmptyStackYieldsNothing) {
    ErrorStack stack;
    stack.PushError(u"a.One", 1);
    stack.PushError(u"b.Two", -2);
    stack.PushError(u"c.Three", 0);
    EXPECT_EQ(stack.Count(), 3);
    for (auto [source, code] :
         std::vector<std::pair<std::u16string, int32_t>>{{u"c.Three", 0}, {u"b.Two", -2}, {u"a.One", 1}}) {
        ErrorEntry e = stack.PopError();
        EXPECT_EQ(e.Source, source);
        EXPECT_EQ(e.ErrorCode, code);
    }
    for (int i = 0; i < 2; ++i) {
        ErrorEntry e = stack.PopError();
        EXPECT_EQ(e.Source, u"");
        EXPECT_EQ(e.ErrorCode, 0);
        EXPECT_EQ(stack.Count(), 0);
    }
    // Storage left behind by pops is reused, never read back.
    stack.PushError(u"d.Four", 4);
    ErrorEntry e = stack.PopError();
    EXPECT_EQ(e.Source, u"d.Four");
    EXPECT_EQ(e.ErrorCode, 4);
}

TEST(ErrorStack, AFullStackReplacesItsTopAndKeepsTheRest) {
    ErrorStack stack;
    for (int i = 1; i <= ErrorStack::kMaxCount; ++i) stack.PushError(Numbered(i), i);
    ASSERT_EQ(stack.Count(), 32767);
    stack.PushError(u"late.One", -1);
    stack.PushError(u"late.Two", -2);
    EXPECT_EQ(stack.Count(), 32767);

    ErrorEntry top = stack.PopError();
    EXPECT_EQ(top.Source, u"late.Two");
    EXPECT_EQ(top.ErrorCode, -2);
    for (int i = ErrorStack::kMaxCount - 1; i >= 1; --i) {
        ErrorEntry e = stack.PopError();
        ASSERT_EQ(e.Source, Numbered(i));
        ASSERT_EQ(e.ErrorCode, i);
    }
    EXPECT_EQ(stack.Count(), 0);
}

class CErrLog : public CErrFixture {};

TEST_F(CErrLog, NewObjectIsEmptyAndFilenameIsStoredUnchanged) {
    CErr err(services);
    EXPECT_EQ(err.ErrorsLogged(), 0);
    EXPECT_EQ(err.Filename(), u"Error.Log");
    for (std::u16string name : {u"", u"  spaced name.log  ", u"C:\\no\\such\\folder\\x.log", u"*?<>|"}) {
        err.SetFilename(name);
        EXPECT_EQ(err.Filename(), name);
    }
    EXPECT_EQ(counting.opens, 0);  // setting a name opens nothing
}

TEST_F(CErrLog, SourceIsNameFullStopMethod) {
    struct Case {
        std::u16string name, method;
        int32_t code;
        std::string line;
    } cases[] = {
        {u"frmMain", u"btnSave_Click", 53, " 1) frmMain.btnSave_Click -- 53 = File not found"},
        {u"frmMain", u"", 11, " 1) frmMain. -- 11 = Division by zero"},
        {u"", u"Load", 0, " 1) .Load -- 0 = "},
        {u"", u"", -2147220892, " 1) . ---2147220892 = Application-defined or object-defined error"},
        {u" pad ", u" x ", 53, " 1)  pad . x  -- 53 = File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        memory.files.clear();
        CErr err(services);
        FakeCaller caller(c.name);
        err.Log(&caller, c.method, c.code);
        EXPECT_EQ(err.ErrorsLogged(), 1);
        err.Dump();
        EXPECT_EQ(File(), kHeader + c.line + "\r\n");
    }
}

TEST_F(CErrLog, NameIsReadAtEachCall) {
    CErr err(services);
    FakeCaller caller(u"first");
    err.Log(&caller, u"A", 1);
    caller.name = u"second";
    err.Log(&caller, u"B", 2);
    EXPECT_EQ(caller.reads, 2);
    err.Dump();
    EXPECT_EQ(File(), kHeader + " 2) second.B -- 2 = Unknown error\r\n 1) first.A -- 1 = Unknown error\r\n");
}

TEST_F(CErrLog, CallerWithoutReadableNamePushesNothing) {
    CErr err(services);
    FakeCaller good(u"frmMain");
    err.Log(&good, u"Load", 53);
    FakeCaller bad(u"ignored", &pending);
    bad.fails = true;
    pending.Set(53, u"File not found");

    EXPECT_NO_THROW(err.Log(nullptr, u"Load", 1));
    EXPECT_NO_THROW(err.Log(&bad, u"Load", 2));
    EXPECT_EQ(err.ErrorsLogged(), 1);
    EXPECT_EQ(pending.number, 53);  // the caller's own error is not left behind
    EXPECT_EQ(pending.description, u"File not found");
}

}  // namespace
}  // namespace torvane::errors
