// Every operation of CErr leaves the caller's pending error as it found it, whatever happens
// inside.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "cerr_fixture.h"
#include "common/error_codes.h"

namespace torvane::errors {
namespace {

using testing::CErrFixture;
using testing::FakeCaller;

class CErrPendingError : public CErrFixture {};

TEST_F(CErrPendingError, EveryOperationPutsThePendingErrorBack) {
    struct Case {
        const char* what;
        std::function<void(CErr&)> run;
    } cases[] = {
        {"Log",
         [](CErr& e) {
             FakeCaller c(u"frmMain");
             e.Log(&c, u"Load", 1);
         }},
        {"Log, Name sets an error and answers",
         [this](CErr& e) {
             FakeCaller c(u"frmMain", &pending);
             c.clobbers = true;
             e.Log(&c, u"Load", 1);
         }},
        {"Log, Name raises",
         [this](CErr& e) {
             FakeCaller c(u"frmMain", &pending);
             c.fails = true;
             e.Log(&c, u"Load", 1);
         }},
        {"Log, no caller", [](CErr& e) { e.Log(nullptr, u"Load", 1); }},
        {"Dump", [](CErr& e) { e.Dump(); }},
        {"Dump, file cannot be opened",
         [this](CErr& e) {
             memory.fail_open = [](const std::u16string&) { return true; };
             e.Dump();
         }},
        {"Dlg, button",
         [this](CErr& e) {
             toolkit.on_show_modal = [](platform::HeadlessWindow& w) { w.Click(u"btnError", 0); };
             e.Dlg(ERR_FileNotFound_s, OKOnly, u"x");
         }},
        {"Dlg, client code raises while it is shown",
         [this](CErr& e) {
             toolkit.on_show_modal = [this](platform::HeadlessWindow& w) {
                 pending.Set(5, u"Invalid procedure call or argument");
                 w.Close();
             };
             e.Dlg(ERR_None);
         }},
        {"Dlg, no window",
         [this](CErr& e) {
             toolkit.fail_create = [](const platform::WindowDesign&) { return true; };
             e.Dlg(ERR_None);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        memory.fail_open = nullptr;
        toolkit.on_show_modal = nullptr;
        toolkit.fail_create = nullptr;
        CErr err(services);
        FakeCaller caller(u"frmMain");
        err.Log(&caller, u"Before", 2);
        pending.Set(53, u"File not found");
        c.run(err);
        EXPECT_EQ(pending.number, 53);
        EXPECT_EQ(pending.description, u"File not found");
    }
}

TEST_F(CErrPendingError, ReleaseDumpPutsThePendingErrorBack) {
    memory.fail_open = [](const std::u16string&) { return true; };
    auto err = std::make_unique<CErr>(services);
    FakeCaller caller(u"frmMain");
    err->Log(&caller, u"Load", 1);
    pending.Set(53, u"File not found");
    err.reset();
    EXPECT_EQ(pending.number, 53);
    EXPECT_EQ(pending.description, u"File not found");
}

// A pending error that cannot even be read is no reason to fail.
TEST_F(CErrPendingError, UnreadablePendingErrorIsNoFailure) {
    struct Unreadable final : platform::PendingError {
        platform::PendingErrorSnapshot Save() override { throw Failure(RuntimeError::OutOfMemory); }
        void Restore(const platform::PendingErrorSnapshot&) override {}
        void Set(int32_t, const std::u16string&) override {}
    } unreadable;
    services.pending_error = unreadable;
    CErr err(services);
    FakeCaller caller(u"frmMain");
    EXPECT_NO_THROW(err.Log(&caller, u"Load", 1));
    EXPECT_EQ(err.ErrorsLogged(), 1);
    EXPECT_NO_THROW(err.Dump());
    EXPECT_EQ(err.ErrorsLogged(), 0);
    EXPECT_NE(File().find(" 1) frmMain.Load -- 1 = "), std::string::npos);
}

}  // namespace
}  // namespace torvane::errors
