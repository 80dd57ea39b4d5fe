// CErr.Dlg with the headless toolkit playing the user: the status each button reports, the
// status that outlives the window, nested dialogs and a window object that cannot be made.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cerr_fixture.h"
#include "common/error_codes.h"
#include "errors/frm_err_dialog.h"

namespace torvane::errors {
namespace {

using platform::HeadlessWindow;
using testing::CErrFixture;

class CErrDlg : public CErrFixture {
protected:
    // The user presses element `index` of the button array (-1: closes the window instead).
    void UserPresses(int index) {
        toolkit.on_show_modal = [this, index](HeadlessWindow& w) {
            messages.push_back(w.FindControl(u"txtMsg")->Text());
            if (index < 0)
                EXPECT_TRUE(w.Close());
            else
                EXPECT_TRUE(w.Click(u"btnError", index));
        };
    }

    bool AnyWindowLoaded() const {
        for (auto* w : toolkit.Windows())
            if (w->Loaded()) return true;
        return false;
    }

    std::vector<std::u16string> messages;
};

TEST_F(CErrDlg, ReturnsTheStatusOfThePressedButton) {
    struct Case {
        ErrorButtons buttons;
        int index;
        int32_t status;
    } cases[] = {
        {OKOnly, 0, STAT_Ok},
        {OKCancel, 1, STAT_Cancel},
        {AbortRetryIgnore, 0, STAT_Abort},
        {AbortRetryIgnore, 1, STAT_Retry},
        {AbortRetryIgnore, 2, STAT_Ignore},
        {YesNoCancel, 0, STAT_Yes},
        {YesNoCancel, 1, STAT_No},
        {YesNoCancel, 2, STAT_Cancel},
        {YesNo, 1, STAT_No},
        {RetryCancel, 0, STAT_Retry},
        {OKCancel, 0, STAT_Ok},
    };
    CErr err(services);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.buttons << "/" << c.index);
        UserPresses(c.index);
        EXPECT_EQ(err.Dlg(ERR_FileNotFound_s, c.buttons, u"C:\\data.txt"), c.status);
        EXPECT_FALSE(AnyWindowLoaded());
    }
    EXPECT_EQ(messages.front(), u"File C:\\data.txt was not found.");
    EXPECT_EQ(toolkit.windows_created, static_cast<int>(std::size(cases)));  // one window per call
}

TEST_F(CErrDlg, ClosingWithoutAButtonReturnsThePreviousStatus) {
    CErr err(services);
    UserPresses(-1);
    EXPECT_EQ(err.Dlg(ERR_None, YesNoCancel), STAT_Ok);  // a new object has shown none
    UserPresses(1);
    EXPECT_EQ(err.Dlg(ERR_None, YesNoCancel), STAT_No);
    UserPresses(-1);
    EXPECT_EQ(err.Dlg(ERR_None, OKOnly), STAT_No);
    toolkit.on_show_modal = nullptr;  // a set without buttons ends only by closing
    EXPECT_EQ(err.Dlg(ERR_None, static_cast<ErrorButtons>(6)), STAT_No);

    CErr other(services);  // each object keeps its own status
    UserPresses(-1);
    EXPECT_EQ(other.Dlg(ERR_None), STAT_Ok);
}

TEST_F(CErrDlg, NestedDialogOnTheSameObjectDecidesTheOuterResult) {
    CErr err(services);
    CErr other(services);
    int32_t inner = -1, unrelated = -1;
    int depth = 0;
    toolkit.on_show_modal = [&](HeadlessWindow& w) {
        const int level = ++depth;
        if (level == 1) {
            inner = err.Dlg(ERR_Shutdown, YesNo);       // the user presses No in there
            unrelated = other.Dlg(ERR_None, OKCancel);  // and Cancel in another object's dialog
            EXPECT_TRUE(w.Click(u"btnError", 0));       // then OK in the first one
        } else if (level == 2) {
            EXPECT_TRUE(w.Click(u"btnError", 1));
        } else {
            EXPECT_TRUE(w.Click(u"btnError", 1));
        }
    };
    EXPECT_EQ(err.Dlg(ERR_None, OKOnly), STAT_No);
    EXPECT_EQ(inner, STAT_No);
    EXPECT_EQ(unrelated, STAT_Cancel);
    EXPECT_FALSE(AnyWindowLoaded());

    UserPresses(-1);
    EXPECT_EQ(err.Dlg(ERR_None), STAT_No);  // the outer OK never reached the object
    EXPECT_EQ(other.Dlg(ERR_None), STAT_Cancel);
}

TEST_F(CErrDlg, WindowThatCannotBeShownReturnsTheStatusAsItStands) {
    CErr err(services);
    UserPresses(1);
    ASSERT_EQ(err.Dlg(ERR_None, OKCancel), STAT_Cancel);
    toolkit.fail_create = [](const platform::WindowDesign&) { return true; };
    EXPECT_EQ(err.Dlg(ERR_None, OKCancel), STAT_Cancel);
}

TEST_F(CErrDlg, WindowObjectThatCannotBeMadeFailsTheCall) {
    bool refuse = true;
    bool give_nothing = false;
    CErr err(services, [&](platform::Services& s, std::function<void(int32_t)> finished) {
        if (refuse) throw Failure(RuntimeError::OutOfMemory);
        if (give_nothing) return std::unique_ptr<FrmErrDialog>();
        return std::make_unique<FrmErrDialog>(s, std::move(finished));
    });
    pending.Set(53, u"File not found");
    try {
        err.Dlg(ERR_None);
        ADD_FAILURE() << "Dlg returned";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 7);
        EXPECT_EQ(f.description(), u"Out of memory");
    }
    refuse = false;
    give_nothing = true;
    EXPECT_THROW(err.Dlg(ERR_None), Failure);
    EXPECT_EQ(pending.number, 53);  // the caller's boundary reports the failure itself

    give_nothing = false;  // a later call works as before
    UserPresses(2);
    EXPECT_EQ(err.Dlg(ERR_None, YesNoCancel), STAT_Cancel);
}

}  // namespace
}  // namespace torvane::errors
