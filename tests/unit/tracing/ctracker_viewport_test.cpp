// The tracker's viewport: shown, hidden, closed by the user, and window failures.
#include <gtest/gtest.h>

#include "tracing/ctracker.h"
#include "tracing/tracing_fixture.h"
#include "tracing/viewport_design.h"

namespace torvane::testing {
namespace {

using tracing::CTracker;
using namespace tracing;  // control names and captions

class TrackerViewport : public TracingTest {};

TEST_F(TrackerViewport, OnlyTrueAndFalseAct) {
    struct Case {
        bool shown_before;
        int16_t state;
        int16_t after;
        int windows_made;
    };
    const Case cases[] = {
        {false, -1, -1, 1}, {false, 0, 0, 0}, {false, 1, 0, 0}, {false, -2, 0, 0},     {false, 32767, 0, 0},
        {true, -1, -1, 1},  {true, 0, 0, 1},  {true, 1, -1, 1}, {true, -32768, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shown " << c.shown_before << ", state " << c.state);
        toolkit.windows_created = 0;
        CTracker tracker(services);
        if (c.shown_before) tracker.SetViewPort(-1);
        tracker.SetViewPort(c.state);
        EXPECT_EQ(tracker.ViewPort(), c.after);
        EXPECT_EQ(toolkit.windows_created, c.windows_made);
        EXPECT_EQ(Window() && Window()->Loaded() && Window()->Shown(), c.after == -1);
    }
}

TEST_F(TrackerViewport, NewWindowShowsTitleCaptionsAndFileName) {
    CTracker tracker(services);
    tracker.SetFilename(u"C:\\logs\\run.txt");
    tracker.SetViewPort(-1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Shown());
    EXPECT_EQ(Window()->Caption(), u"Tracking Torvane");
    EXPECT_EQ(Text(kBtnFunctionTrace), u"Tracing Functions");
    EXPECT_EQ(Text(kBtnVariableTrace), u"Tracing Variables");
    EXPECT_EQ(Text(kTxtOutPut), u"");
    EXPECT_EQ(Text(kTxtLogFileName), u"C:\\logs\\run.txt");
    EXPECT_EQ(Window()->FindControl(kTxtLogFileName)->ForeColor(), platform::SystemColor::ButtonText);
    EXPECT_TRUE(questions.asked.empty());  // showing the window opens no file
}

TEST_F(TrackerViewport, LinesReachTheWindowUnderItsSwitchesAndTheFileAlways) {
    CTracker tracker(services);
    tracker.SetViewPort(-1);
    tracker.CallTrace(u"Open");
    EXPECT_EQ(Text(kTxtOutPut), u"CT- Open");
    tracker.VarTrace(u"n = 1");
    EXPECT_EQ(Text(kTxtOutPut), u"VT- n = 1");
    tracker.CallTrace(u"Close");
    EXPECT_EQ(Text(kTxtOutPut), u"CT- Close");

    ASSERT_TRUE(Window()->Click(kBtnVariableTrace));
    EXPECT_EQ(Text(kBtnVariableTrace), u"Variable Trace");
    tracker.VarTrace(u"n = 2");
    EXPECT_EQ(Text(kTxtOutPut), u"CT- Close");  // held back, box unchanged
    ASSERT_TRUE(Window()->Click(kBtnFunctionTrace));
    tracker.CallTrace(u"Hidden");
    EXPECT_EQ(Text(kTxtOutPut), u"CT- Close");
    ASSERT_TRUE(Window()->Click(kBtnFunctionTrace));
    EXPECT_EQ(Text(kBtnFunctionTrace), u"Tracing Functions");
    tracker.CallTrace(u"Again");
    EXPECT_EQ(Text(kTxtOutPut), u"CT- Again");

    EXPECT_EQ(Content(u"Tracker.txt"), Header() +
                                           "CT- Open\r\nVT- n = 1\r\nCT- Close\r\nVT- n = 2\r\n"
                                           "CT- Hidden\r\nCT- Again\r\n");
}

TEST_F(TrackerViewport, UnopenableFileStillFeedsTheWindow) {
    fs.fail_open = [](const std::u16string&) { return true; };
    CTracker tracker(services);
    tracker.SetViewPort(-1);
    tracker.VarTrace(u"only on screen");
    EXPECT_EQ(Text(kTxtOutPut), u"VT- only on screen");
    EXPECT_EQ(files.OpenCount(), 0);
}

TEST_F(TrackerViewport, UserCloseMakesViewPortFalseAndANewWindowStartsWithSwitchesOn) {
    CTracker tracker(services);
    tracker.SetViewPort(-1);
    ASSERT_TRUE(Window()->Click(kBtnFunctionTrace));
    ASSERT_TRUE(Window()->Close());
    EXPECT_EQ(tracker.ViewPort(), 0);
    EXPECT_NO_THROW(tracker.CallTrace(u"after close"));  // reaches no window
    EXPECT_EQ(Text(kTxtOutPut), u"");

    tracker.SetViewPort(-1);
    EXPECT_EQ(toolkit.windows_created, 2);
    EXPECT_EQ(toolkit.Windows().size(), 1u);  // the closed window was dropped
    EXPECT_EQ(Text(kBtnFunctionTrace), u"Tracing Functions");
    tracker.CallTrace(u"shown");
    EXPECT_EQ(Text(kTxtOutPut), u"CT- shown");
}

TEST_F(TrackerViewport, QuitUnloadsTheWindowAndKeepsTheFile) {
    CTracker tracker(services);
    EXPECT_NO_THROW(tracker.Quit());  // nothing shown: nothing happens
    tracker.SetViewPort(-1);
    tracker.CallTrace(u"a");
    platform::HeadlessWindow* window = Window();
    ASSERT_NE(window, nullptr);
    tracker.Quit();
    EXPECT_EQ(tracker.ViewPort(), 0);
    EXPECT_TRUE(toolkit.Windows().empty());  // unloaded and released
    tracker.CallTrace(u"b");
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- a\r\nCT- b\r\n");
    EXPECT_EQ(files.OpenCount(), 1);
}

TEST_F(TrackerViewport, FilenameChangeFollowsInTheNameBox) {
    CTracker tracker(services);
    tracker.SetViewPort(-1);
    tracker.SetFilename(u"second.txt");
    EXPECT_EQ(Text(kTxtLogFileName), u"second.txt");
}

TEST_F(TrackerViewport, WindowThatCannotBeMadeLeavesViewPortTrueUntilSetFalse) {
    toolkit.fail_create = [](const platform::WindowDesign&) { return true; };
    CTracker tracker(services);
    EXPECT_THROW(tracker.SetViewPort(-1), Failure);
    EXPECT_EQ(tracker.ViewPort(), -1);
    EXPECT_NO_THROW(tracker.CallTrace(u"still filed"));
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- still filed\r\n");
    try {
        tracker.SetFilename(u"next.txt");
        ADD_FAILURE() << "no failure for the missing window";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 91);
    }
    EXPECT_EQ(Content(u"next.txt"), Header());  // the file part was done first

    // No window to unload: setting false puts the tracker back in order.
    EXPECT_NO_THROW(tracker.SetViewPort(0));
    EXPECT_EQ(tracker.ViewPort(), 0);
    toolkit.fail_create = nullptr;
    tracker.SetViewPort(-1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Shown());
}

TEST_F(TrackerViewport, WindowThatFailsWhileInitializingLeavesViewPortTrue) {
    struct ThrowingAppInfo final : platform::AppInfoSource {
        const platform::AppInfo& Get() override { throw Failure(RuntimeError::OutOfMemory); }
    } no_app_info;
    CTracker tracker(services);
    services.app_info = no_app_info;
    EXPECT_THROW(tracker.SetViewPort(-1), Failure);
    services.app_info = app;
    EXPECT_EQ(tracker.ViewPort(), -1);
    EXPECT_EQ(toolkit.windows_created, 1);
    EXPECT_TRUE(toolkit.Windows().empty());  // the half-built window was released
    EXPECT_NO_THROW(tracker.CallTrace(u"filed"));
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- filed\r\n");

    EXPECT_NO_THROW(tracker.SetViewPort(0));
    EXPECT_EQ(tracker.ViewPort(), 0);
    tracker.SetViewPort(-1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->Shown());
}

TEST_F(TrackerViewport, ShowAndUnloadFailuresReachTheCaller) {
    CTracker tracker(services);
    toolkit.fail_show = true;
    EXPECT_THROW(tracker.SetViewPort(-1), Failure);
    EXPECT_EQ(tracker.ViewPort(), -1);
    ASSERT_NE(Window(), nullptr);  // created and kept, though not shown
    toolkit.fail_show = false;

    toolkit.fail_unload = true;
    EXPECT_THROW(tracker.Quit(), Failure);
    EXPECT_EQ(tracker.ViewPort(), -1);
    toolkit.fail_unload = false;
    tracker.SetViewPort(0);
    EXPECT_EQ(tracker.ViewPort(), 0);
    EXPECT_TRUE(toolkit.Windows().empty());
}

TEST_F(TrackerViewport, ReleaseUnloadsTheWindowAndNeverThrows) {
    {
        CTracker tracker(services);
        tracker.SetViewPort(-1);
        tracker.CallTrace(u"x");
    }
    EXPECT_TRUE(toolkit.Windows().empty());
    EXPECT_EQ(files.OpenCount(), 0);

    {
        CTracker tracker(services);
        tracker.SetViewPort(-1);
        toolkit.fail_unload = true;
    }  // the destructor absorbs the failure; the window object is still released
    toolkit.fail_unload = false;
    EXPECT_TRUE(toolkit.Windows().empty());
}

// The overwrite question waits while the thread goes on handling window messages: the user may
// close the viewport meanwhile, and the member that asked must go on without the window.
TEST_F(TrackerViewport, UserClosesTheWindowWhileTheQuestionIsOpen) {
    struct Case {
        const char* what;
        std::function<void(CTracker&)> act;
        std::string file;
    };
    const Case cases[] = {
        {"trace call", [](CTracker& t) { t.CallTrace(u"asked"); }, "Tracker.txt"},
        {"name assignment", [](CTracker& t) { t.SetFilename(u"other.txt"); }, "other.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs.files = {{u"Tracker.txt", "old\r\n"}, {u"other.txt", "old\r\n"}};
        CTracker tracker(services);
        tracker.SetViewPort(-1);
        platform::HeadlessWindow* window = Window();
        ASSERT_NE(window, nullptr);
        questions.on_ask = [window] { window->Close(); };
        EXPECT_NO_THROW(c.act(tracker));
        questions.on_ask = nullptr;
        EXPECT_EQ(tracker.ViewPort(), 0);
        EXPECT_EQ(window->FindControl(kTxtOutPut)->TextSets(), 0);
        EXPECT_EQ(window->FindControl(kTxtLogFileName)->Text(), u"Tracker.txt");
        const std::u16string name(c.file.begin(), c.file.end());
        EXPECT_EQ(Content(name).rfind(Header(), 0), 0u);  // answered Yes: overwritten
    }
}

}  // namespace
}  // namespace torvane::testing
