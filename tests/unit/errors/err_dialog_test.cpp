#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/error_codes.h"
#include "errors/err_dialog_design.h"
#include "errors/err_dialog_text.h"
#include "errors/frm_err_dialog.h"
#include "platform/headless/headless_toolkit.h"
#include "support/fake_platform.h"

namespace torvane::errors {
namespace {

using platform::HeadlessControl;
using platform::HeadlessWindow;

constexpr std::u16string_view kFallback = u"Special Error Resource String Was Not Found";

// What the user saw when the dialog opened.
struct Seen {
    std::u16string caption;
    std::u16string message;
    struct Button {
        int index;
        std::u16string caption, tag;
        bool visible;
        float left, top, width, height;
        float asked_left;  // what BuildForm asked for, before the toolkit placed it
        int left_px;
    };
    std::vector<Button> buttons;            // every element, in index order
    std::vector<std::u16string> tab_order;  // "txtMsg" or "btnError(n)"
    std::u16string focused;
    platform::Font button_font, message_font;
    bool message_read_only = false, message_multi_line = false;
};

std::u16string Label(const HeadlessControl* c) {
    if (!c) return u"(none)";
    if (c->Index() < 0) return c->Name();
    return c->Name() + u"(" + char16_t(u'0' + c->Index()) + u")";
}

Seen Look(HeadlessWindow& w) {
    Seen s;
    s.caption = w.Caption();
    auto* msg = w.FindControl(u"txtMsg");
    s.message = msg->Text();
    s.message_font = *msg->Design().font;
    s.message_read_only = msg->Design().read_only;
    s.message_multi_line = msg->Design().multi_line;
    for (int i = 0; i < 3; ++i) {
        if (auto* b = w.FindControl(u"btnError", i)) {
            s.buttons.push_back({i, b->Text(), b->Tag(), b->Visible(), b->Left(), b->Top(), b->Width(), b->Height(),
                                 b->AskedLeft(), b->LeftPixels()});
            if (i == 0) s.button_font = *b->Design().font;
        }
    }
    for (auto* c : w.TabOrder()) s.tab_order.push_back(Label(c));
    s.focused = Label(w.Focused());
    return s;
}

class ErrDialog : public ::testing::Test {
protected:
    ErrDialog() {
        services.pending_error = pending;
        services.messages = platform::DefaultMessageTable();
        services.toolkit = toolkit;
    }

    // Shows the dialog; `user` plays the user once it is shown and `seen` records the window.
    void Run(int32_t code, int32_t buttons, const std::u16string& extra,
             std::function<void(HeadlessWindow&)> user = nullptr) {
        toolkit.on_show_modal = [this, user](HeadlessWindow& w) {
            seen = Look(w);
            ++shown;
            if (user) user(w);
        };
        FrmErrDialog dialog(services, [this](int32_t status) { finished.push_back(status); });
        dialog.Start(code, static_cast<ErrorButtons>(buttons), extra);
    }

    platform::HeadlessToolkit toolkit;
    testing::FakePendingError pending;
    testing::FakePlatform services;
    std::vector<int32_t> finished;
    Seen seen;
    int shown = 0;
};

TEST(FillPlaceholders, ReplacesEachMarkerLeftToRightWithoutSearchingInsertedText) {
    struct Case {
        std::u16string message, extra, expected;
    } cases[] = {
        {u"File %s was not found.", u"C:\\data.txt", u"File C:\\data.txt was not found."},
        {u"File %s was not found.", u"%s", u"File %s was not found."},
        {u"File %s was not found.", u"a%sb%s", u"File a%sb%s was not found."},
        {u"%s and %s", u"x", u"x and x"},
        {u"%s%s", u"%s", u"%s%s"},
        {u"%%ss", u"!", u"%!s"},
        {u"ends with %s", u"", u"ends with "},
        {u"no marker", u"x", u"no marker"},
        {u"upper %S stays", u"x", u"upper %S stays"},
        {u"%", u"x", u"%"},
        {u"", u"x", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.message, c.extra), c.expected) << std::string(c.message.begin(), c.message.end());
}

TEST(StatusFromTag, ReadsDecimalDigits) {
    EXPECT_EQ(StatusFromTag(u"0"), 0);
    EXPECT_EQ(StatusFromTag(u"6"), 6);
    EXPECT_EQ(StatusFromTag(u"-12"), -12);
    EXPECT_EQ(StatusFromTag(u"2147483647"), 2147483647);
    EXPECT_EQ(StatusFromTag(u"-2147483648"), INT32_MIN);
    for (std::u16string_view bad : {u"", u"-", u"x", u"1x", u" 1"}) EXPECT_THROW(StatusFromTag(bad), Failure);
    EXPECT_THROW(StatusFromTag(u"2147483648"), Failure);
    EXPECT_THROW(StatusFromTag(u"99999999999999999999"), Failure);
}

TEST(ErrDialogDesign, HoldsTheStoredWindow) {
    const auto& d = ErrDialogDesign();
    EXPECT_EQ(d.name, u"frmErrDialog");
    EXPECT_EQ(d.caption, u"Error Dialog");
    EXPECT_EQ(d.border, platform::BorderStyle::FixedDialog);
    EXPECT_FALSE(d.show_in_taskbar);
    EXPECT_EQ(d.off_taskbar, platform::OffTaskbar::ToolWindow);  // no owner window
    EXPECT_EQ(d.start_up, platform::StartUpPosition::CenterScreen);
    EXPECT_EQ(d.client_width, 7500);
    EXPECT_EQ(d.client_height, 3075);
    ASSERT_EQ(d.controls.size(), 2u);
    const auto& msg = d.controls[0];
    EXPECT_EQ(std::tie(msg.left, msg.top, msg.width, msg.height), std::make_tuple(360, 210, 6765, 2115));
    EXPECT_EQ(msg.scroll_bars, platform::ScrollBars::None);
    EXPECT_EQ(msg.text, u"");
    const auto& btn = d.controls[1];
    EXPECT_EQ(btn.name, u"btnError");
    EXPECT_EQ(btn.index, 0);
    EXPECT_EQ(std::tie(btn.left, btn.top, btn.width, btn.height), std::make_tuple(1260, 2550, 1185, 405));
    EXPECT_EQ(btn.text, u"OK");
    EXPECT_FALSE(btn.visible);
}

// The row of every button set: the left edges BuildForm asks for in single precision (each
// after the previous button was placed and read back), and where the toolkit put them on whole
// pixels (15 twips each).
TEST_F(ErrDialog, LaysOutEveryButtonSet) {
    struct Expected {
        int32_t set;
        std::vector<std::u16string> captions;
        std::vector<std::u16string> tags;
        std::vector<float> asked, lefts;
        std::vector<std::u16string> tab_order;
    } cases[] = {
        {OKOnly, {u"OK"}, {u"0"}, {3150}, {3150}, {u"btnError(0)", u"txtMsg"}},
        {OKCancel,
         {u"OK", u"Cancel"},
         {u"0", u"1"},
         {2552.5f, 3745},
         {2550, 3750},
         {u"btnError(0)", u"txtMsg", u"btnError(1)"}},
        {AbortRetryIgnore,
         {u"Abort", u"Retry", u"Ignore"},
         {u"2", u"3", u"4"},
         {1955, 3145, 4345},
         {1950, 3150, 4350},
         {u"btnError(0)", u"txtMsg", u"btnError(1)", u"btnError(2)"}},
        {YesNoCancel,
         {u"Yes", u"No", u"Cancel"},
         {u"5", u"6", u"1"},
         {1955, 3145, 4345},
         {1950, 3150, 4350},
         {u"btnError(0)", u"txtMsg", u"btnError(1)", u"btnError(2)"}},
        {YesNo,
         {u"Yes", u"No"},
         {u"5", u"6"},
         {2552.5f, 3745},
         {2550, 3750},
         {u"btnError(0)", u"txtMsg", u"btnError(1)"}},
        {RetryCancel,
         {u"Retry", u"Cancel"},
         {u"3", u"1"},
         {2552.5f, 3745},
         {2550, 3750},
         {u"btnError(0)", u"txtMsg", u"btnError(1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Run(ERR_Shutdown, c.set, u"");
        ASSERT_EQ(seen.buttons.size(), c.captions.size());
        for (size_t i = 0; i < c.captions.size(); ++i) {
            const auto& b = seen.buttons[i];
            EXPECT_EQ(b.caption, c.captions[i]);
            EXPECT_EQ(b.tag, c.tags[i]);
            EXPECT_TRUE(b.visible);
            EXPECT_FLOAT_EQ(b.asked_left, c.asked[i]);
            EXPECT_FLOAT_EQ(b.left, c.lefts[i]);
            EXPECT_FLOAT_EQ(b.top, 2550);
            EXPECT_FLOAT_EQ(b.width, 1185);
            EXPECT_FLOAT_EQ(b.height, 405);
        }
        EXPECT_EQ(seen.tab_order, c.tab_order);
        EXPECT_EQ(seen.focused, u"btnError(0)");
        EXPECT_EQ(seen.caption, u"Error Dialog");
        EXPECT_EQ(seen.message, u"Process must shutdown!");
        EXPECT_EQ(seen.button_font.face, u"MS Sans Serif");
        EXPECT_FLOAT_EQ(seen.button_font.points, 9.75f);
        EXPECT_EQ(seen.button_font.weight, 700);
        EXPECT_FLOAT_EQ(seen.message_font.points, 12);
        EXPECT_EQ(seen.message_font.weight, 400);
        EXPECT_TRUE(seen.message_read_only);
        EXPECT_TRUE(seen.message_multi_line);
        // Neighbours never overlap and sit 10 twips apart before rounding, at most a pixel after.
        for (size_t i = 1; i < seen.buttons.size(); ++i) {
            const float gap = seen.buttons[i].left - (seen.buttons[i - 1].left + seen.buttons[i - 1].width);
            EXPECT_GE(gap, 0);
            EXPECT_LE(gap, 15);
        }
    }
}

TEST_F(ErrDialog, SetsOutsideTheTableShowNoButtonAndEndOnlyByClosing) {
    for (int32_t set : {6, -1, 100, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(set);
        finished.clear();
        Run(ERR_None, set, u"", [](HeadlessWindow& w) { EXPECT_FALSE(w.Click(u"btnError", 0)); });
        ASSERT_EQ(seen.buttons.size(), 1u);
        EXPECT_FALSE(seen.buttons[0].visible);
        EXPECT_EQ(seen.buttons[0].caption, u"OK");
        EXPECT_FLOAT_EQ(seen.buttons[0].asked_left, 3747.5f);
        EXPECT_FLOAT_EQ(seen.buttons[0].left, 3750);  // placed on the nearest pixel
        EXPECT_EQ(seen.tab_order, std::vector<std::u16string>{u"txtMsg"});
        EXPECT_EQ(seen.focused, u"txtMsg");
        EXPECT_EQ(seen.message, u"No Error was recorded");
        EXPECT_TRUE(finished.empty());
    }
}

TEST_F(ErrDialog, ComposesTheMessage) {
    struct Case {
        int32_t code;
        std::u16string extra, expected;
    } cases[] = {
        {ERR_FileNotFound_s, u"C:\\data.txt", u"File C:\\data.txt was not found."},
        {ERR_FileNotFound_s, u"", u"File %s was not found."},
        {ERR_FileNotFound_s, u"%s", u"File %s was not found."},
        {ERR_FileNotFound_s, u"a%sb.txt", u"File a%sb.txt was not found."},
        {ERR_InvalidPath_s, u"Q:\\", u"Invalid Path Q:\\ was specified."},
        {ERR_CannotReadFile_s, u"x.dat", u"Unable to read file: x.dat."},
        {ERR_System_s, u"disk", u"A system error was encountered:  disk"},
        {ERR_CannotReadCdRom, u"ignored", u"The current CD-ROM cannot be read."},
        {ERR_Print_s, u"LPT1", u"Printer Error!  Check the printer and try again. Or see the network Administrator."},
        {ERR_None, u"", u"No Error was recorded"},
        {ERR_Shutdown, u"x", u"Process must shutdown!"},
        {0, u"x", std::u16string(kFallback)},
        {1, u"", std::u16string(kFallback)},
        {INT32_MAX, u"x", std::u16string(kFallback)},
        {kErrorCodeBase, u"x", std::u16string(kFallback)},
        {kErrorCodeBase + 2, u"x", std::u16string(kFallback)},
        {INT32_MIN, u"x", std::u16string(kFallback)},               // subtraction overflows
        {kErrorCodeBase + 40000, u"x", std::u16string(kFallback)},  // id beyond 16 bits
        {kErrorCodeBase - 1, u"x", std::u16string(kFallback)},      // negative id
        {10, u"", std::u16string(kFallback)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Run(c.code, OKOnly, c.extra);
        EXPECT_EQ(seen.message, c.expected);
    }
}

TEST_F(ErrDialog, MessageWithLineBreaksReachesTheBoxUnchanged) {
    Run(ERR_System_s, OKOnly, u"line one\r\nline two\nthree");
    EXPECT_EQ(seen.message, u"A system error was encountered:  line one\r\nline two\nthree");
}

// A long extra text: the box keeps the whole message and shows its start, as much as a box
// shows of any text.
TEST_F(ErrDialog, LongMessageIsShownFromItsStartAndKeptWhole) {
    const std::u16string extra(1 << 20, u'x');
    const std::u16string message = u"A system error was encountered:  " + extra;
    std::u16string on_screen;
    Run(ERR_System_s, OKOnly, extra, [&](HeadlessWindow& w) {
        on_screen = w.FindControl(u"txtMsg")->Shown();
        w.Click(u"btnError", 0);
    });
    EXPECT_EQ(seen.message.size(), message.size());
    EXPECT_TRUE(seen.message == message);
    EXPECT_EQ(on_screen.size(), platform::kShownTextLimit);
    EXPECT_TRUE(on_screen == message.substr(0, platform::kShownTextLimit));
    EXPECT_EQ(finished, std::vector<int32_t>{STAT_Ok});
}

// Every button of every set reports the status of its caption, then the window closes.
TEST_F(ErrDialog, EachButtonReportsItsStatusOnce) {
    const std::map<std::u16string, int32_t> status_of{
        {u"OK", STAT_Ok},         {u"Cancel", STAT_Cancel}, {u"Abort", STAT_Abort}, {u"Retry", STAT_Retry},
        {u"Ignore", STAT_Ignore}, {u"Yes", STAT_Yes},       {u"No", STAT_No}};
    for (int32_t set = OKOnly; set <= RetryCancel; ++set) {
        const int count = ButtonSetFor(static_cast<ErrorButtons>(set))->count;
        for (int element = 0; element < count; ++element) {
            SCOPED_TRACE(::testing::Message() << "set " << set << " element " << element);
            finished.clear();
            std::u16string caption;
            bool loaded_after = true;
            Run(ERR_None, set, u"", [&](HeadlessWindow& w) {
                caption = w.Find(u"btnError", element).Text();
                EXPECT_TRUE(w.Click(u"btnError", element));
                loaded_after = w.Loaded();
            });
            EXPECT_FALSE(loaded_after);
            EXPECT_EQ(finished, std::vector<int32_t>{status_of.at(caption)});
        }
    }
}

TEST_F(ErrDialog, FinishedArrivesBeforeTheWindowUnloads) {
    bool loaded_at_finish = false;
    platform::Window* window = nullptr;
    toolkit.on_show_modal = [&](HeadlessWindow& w) {
        window = &w;
        w.Click(u"btnError", 1);
    };
    FrmErrDialog dialog(services, [&](int32_t) { loaded_at_finish = window && window->Loaded(); });
    dialog.Start(ERR_None, YesNo, u"");
    EXPECT_TRUE(loaded_at_finish);
}

TEST_F(ErrDialog, ClosingWithoutAButtonRaisesNoFinished) {
    Run(ERR_None, YesNoCancel, u"", [](HeadlessWindow& w) { EXPECT_TRUE(w.Close()); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(finished.empty());
    Run(ERR_None, OKOnly, u"");  // a user that does nothing: the window is closed for it
    EXPECT_TRUE(finished.empty());
}

TEST_F(ErrDialog, SecondClickAfterTheFirstDoesNothing) {
    Run(ERR_None, OKCancel, u"", [](HeadlessWindow& w) {
        EXPECT_TRUE(w.Click(u"btnError", 1));
        EXPECT_FALSE(w.Click(u"btnError", 0));
    });
    EXPECT_EQ(finished, std::vector<int32_t>{STAT_Cancel});
}

TEST_F(ErrDialog, TabGoesFromTheFirstButtonToTheMessageThenTheOtherButtons) {
    std::vector<std::u16string> visited;
    Run(ERR_None, AbortRetryIgnore, u"", [&](HeadlessWindow& w) {
        for (int i = 0; i < 4; ++i) {
            visited.push_back(Label(w.Focused()));
            w.PressTab();
        }
        visited.push_back(Label(w.Focused()));
    });
    EXPECT_EQ(visited,
              (std::vector<std::u16string>{u"btnError(0)", u"txtMsg", u"btnError(1)", u"btnError(2)", u"btnError(0)"}));
}

TEST_F(ErrDialog, EveryWindowStartsFromTheStoredDesign) {
    Run(ERR_None, AbortRetryIgnore, u"");
    Run(ERR_None, OKOnly, u"", [](HeadlessWindow& w) {
        EXPECT_EQ(w.FindControl(u"btnError", 1), nullptr);
        EXPECT_EQ(w.FindControl(u"btnError", 2), nullptr);
    });
    EXPECT_EQ(seen.buttons.size(), 1u);
    EXPECT_EQ(toolkit.windows_created, 2);
    EXPECT_TRUE(toolkit.Windows().empty());  // each dialog's window is gone after Start
}

TEST_F(ErrDialog, StartKeepsThePendingErrorAndSetsTheDefaultPointer) {
    pending.Set(53, u"File not found");
    Run(ERR_FileNotFound_s, OKCancel, u"x", [this](HeadlessWindow& w) {
        pending.Set(5, u"changed while shown");
        w.Click(u"btnError", 0);
    });
    EXPECT_EQ(pending.number, 53);
    EXPECT_EQ(pending.description, u"File not found");
    EXPECT_EQ(toolkit.default_pointer_calls, 1);
}

TEST_F(ErrDialog, AWindowThatCannotBeCreatedShowsNothingAndStartReturns) {
    toolkit.fail_create = [](const platform::WindowDesign&) { return true; };
    pending.Set(53, u"File not found");
    Run(ERR_None, OKOnly, u"");
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(toolkit.default_pointer_calls, 1);  // the steps after the failed one still run
    EXPECT_EQ(pending.number, 53);
}

TEST_F(ErrDialog, AFailingFinishedHandlerStillClosesTheWindow) {
    toolkit.on_show_modal = [](HeadlessWindow& w) { w.Click(u"btnError", 0); };
    FrmErrDialog dialog(services, [](int32_t) { throw Failure(RuntimeError::InvalidProcedureCall); });
    EXPECT_NO_THROW(dialog.Start(ERR_None, OKOnly, u""));
    EXPECT_TRUE(toolkit.Windows().size() == 1 && !toolkit.Windows()[0]->Loaded());
}

}  // namespace
}  // namespace torvane::errors
