// What every window toolkit does the same, through the toolkit interface alone: a typed suite
// that each toolkit's tests instantiate with a backend of their own. A backend gives the toolkit
// and plays the user and the screen:
//   platform::Toolkit& TheToolkit();
//   void Click(platform::Window&, std::u16string_view name, int index);  // a press of the button
//   void Close(platform::Window&);                                        // the close command
//   void Settle();                      // what the toolkit has queued for later is handled
//   int LeftPixels(platform::Window&, platform::Control&), TopPixels(...), WidthPixels(...);
//   bool ShowsPainted(platform::Control&, std::u16string_view text);  // on the screen, nothing left to paint
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/failure.h"
#include "platform/shown_text.h"
#include "platform/window.h"

namespace torvane::platform::testing {

template <class Backend>
class ToolkitContract : public ::testing::Test {
protected:
    ToolkitContract() {
        design.caption = u"Sample";
        design.client_width = 3000;
        design.client_height = 1500;
        ControlDesign box;
        box.kind = ControlKind::TextBox;
        box.name = u"txtBox";
        box.left = 100;
        box.top = 100;
        box.width = 2000;
        box.height = 500;
        box.tab_index = 1;
        ControlDesign button;
        button.kind = ControlKind::CommandButton;
        button.name = u"btnGo";
        button.index = 0;
        button.left = 100;
        button.top = 800;
        button.width = 1185;
        button.height = 405;
        button.text = u"Go";
        button.tab_index = 0;
        ControlDesign label;
        label.kind = ControlKind::Label;
        label.name = u"lblNote";
        label.tab_index = 2;
        design.controls = {box, button, label};
    }

    std::unique_ptr<Window> Make() {
        WindowEvents events;
        events.click = [this](std::u16string_view name, int index) {
            clicks.push_back(std::u16string(name) + u"#" + char16_t(u'0' + index));
            if (on_click) on_click();
        };
        events.unload = [this] { ++unloads; };
        return backend.TheToolkit().Create(design, std::move(events));
    }

    Backend backend;
    WindowDesign design;
    std::vector<std::u16string> clicks;
    std::function<void()> on_click;
    int unloads = 0;
};

TYPED_TEST_SUITE_P(ToolkitContract);

TYPED_TEST_P(ToolkitContract, CreatesHiddenAndFindsControlsRegardlessOfCase) {
    auto window = this->Make();
    EXPECT_TRUE(window->Loaded());
    EXPECT_EQ(window->Caption(), u"Sample");
    Control& box = window->Find(u"txtBox");
    EXPECT_EQ(this->backend.LeftPixels(*window, box), 7);  // 100 twips = 6.67 px
    EXPECT_FLOAT_EQ(box.Left(), 105);
    EXPECT_EQ(&window->Find(u"TXTBOX"), &box);
}

TYPED_TEST_P(ToolkitContract, FindAndLoadElementFailClearly) {
    auto window = this->Make();
    EXPECT_THROW(window->Find(u"missing"), Failure);
    EXPECT_THROW(window->Find(u"btnGo"), Failure);  // an array needs its index
    EXPECT_THROW(window->Find(u"btnGo", 1), Failure);
    EXPECT_THROW(window->LoadElement(u"txtBox", 1), Failure);  // not an array
    EXPECT_THROW(window->LoadElement(u"btnGo", 0), Failure);
    EXPECT_THROW(window->LoadElement(u"btnGo", -1), Failure);
    EXPECT_THROW(window->LoadElement(u"btnGo", 32768), Failure);
    window->LoadElement(u"btnGo", 1);
    try {
        window->LoadElement(u"btnGo", 1);
        ADD_FAILURE() << "loaded twice";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 360);
    }
    EXPECT_THROW(window->Find(u"btnGo", 2), Failure);
}

// Every toolkit words a failure the same way: the caller's message does not depend on which
// toolkit drew the window.
TYPED_TEST_P(ToolkitContract, FailuresReadTheSameInEveryToolkit) {
    struct Case {
        const char* what;
        std::function<void(Window&)> action;
        int32_t number;
        std::u16string description;
    };
    const Case cases[] = {
        {"missing control", [](Window& w) { w.Find(u"missing"); }, NumberOf(LibraryFailure::ControlNotFound),
         u"Control 'missing' not found"},
        {"missing element", [](Window& w) { w.Find(u"btnGo", 1); }, NumberOf(LibraryFailure::ControlNotFound),
         u"Control 'btnGo(1)' not found"},
        {"not an array", [](Window& w) { w.LoadElement(u"txtBox", 1); }, NumberOf(LibraryFailure::ControlArrayNotFound),
         u"Control array 'txtBox' not found"},
        {"index past the last", [](Window& w) { w.LoadElement(u"btnGo", 32768); },
         NumberOf(LibraryFailure::InvalidControlArrayIndex), u"Invalid control array index"},
        {"unloaded window shown",
         [](Window& w) {
             w.Unload();
             w.ShowModal();
         },
         NumberOf(LibraryFailure::WindowUnloaded), u"The window has been unloaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = this->Make();
        try {
            c.action(*window);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.number);
            EXPECT_EQ(f.description(), c.description);
        }
    }
}

TYPED_TEST_P(ToolkitContract, LoadedElementIsAHiddenCopyOfElementZeroLastInTabOrder) {
    auto window = this->Make();
    auto& first = window->Find(u"btnGo", 0);
    first.SetText(u"Now");
    first.SetTag(u"7");
    first.SetLeft(1500);
    auto& copy = window->LoadElement(u"btnGo", 2);
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(copy.Text(), u"Now");
    EXPECT_EQ(copy.Tag(), u"7");
    EXPECT_FLOAT_EQ(copy.Left(), 1500);
    EXPECT_FLOAT_EQ(copy.Top(), 795);
    EXPECT_FLOAT_EQ(copy.Top(), first.Top());
    EXPECT_FLOAT_EQ(copy.Width(), 1185);
    EXPECT_FLOAT_EQ(copy.Height(), 405);
    EXPECT_EQ(copy.TabIndex(), 3);
    EXPECT_EQ(&window->Find(u"btnGo", 2), &copy);
    EXPECT_EQ(&window->Find(u"BTNGO", 2), &copy);
}

TYPED_TEST_P(ToolkitContract, PositionsAreTwipsReadBackFromTheNearestPixel) {
    auto window = this->Make();
    Control& go = window->Find(u"btnGo", 0);
    struct Case {
        float asked, read_back;
        int pixel;
    } cases[] = {{100, 105, 7}, {2552.5f, 2550, 170}, {3745, 3750, 250}, {7.4f, 0, 0}, {-22.5f, -30, -2}};
    for (const auto& c : cases) {
        go.SetLeft(c.asked);
        go.SetTop(c.asked);
        EXPECT_FLOAT_EQ(go.Left(), c.read_back) << c.asked;
        EXPECT_FLOAT_EQ(go.Top(), c.read_back) << c.asked;
        EXPECT_EQ(this->backend.LeftPixels(*window, go), c.pixel) << c.asked;
        EXPECT_EQ(this->backend.TopPixels(*window, go), c.pixel) << c.asked;
        EXPECT_EQ(this->backend.WidthPixels(*window, go), 79);  // the size stays
    }
    EXPECT_THROW(go.SetLeft(1e30f), Failure);
}

TYPED_TEST_P(ToolkitContract, PlacementFailsForPositionsWithoutAPixel) {
    auto window = this->Make();
    auto& button = window->Find(u"btnGo", 0);
    EXPECT_THROW(button.SetLeft(std::numeric_limits<float>::infinity()), Failure);
    EXPECT_THROW(button.SetTop(std::nanf("")), Failure);
    EXPECT_FLOAT_EQ(button.Left(), 105);  // unchanged
}

TYPED_TEST_P(ToolkitContract, EveryWayOfClosingUnloadsOnce) {
    // Unload, twice.
    {
        auto window = this->Make();
        window->Unload();
        window->Unload();
        EXPECT_FALSE(window->Loaded());
    }
    EXPECT_EQ(this->unloads, 1);

    // Released while still loaded: the destructor unloads.
    this->unloads = 0;
    { auto window = this->Make(); }
    EXPECT_EQ(this->unloads, 1);

    // The close command.
    this->unloads = 0;
    auto window = this->Make();
    window->ShowModeless();
    this->backend.Close(*window);
    EXPECT_FALSE(window->Loaded());
    EXPECT_EQ(this->unloads, 1);
    window->Unload();
    window.reset();
    EXPECT_EQ(this->unloads, 1);

    // Unload from inside the click event.
    this->unloads = 0;
    window = this->Make();
    window->ShowModeless();
    this->on_click = [&] { window->Unload(); };
    this->backend.Click(*window, u"btnGo", 0);
    EXPECT_EQ(this->clicks, std::vector<std::u16string>{u"btnGo#0"});
    EXPECT_FALSE(window->Loaded());
    this->backend.Settle();
    window.reset();
    EXPECT_EQ(this->unloads, 1);
    this->on_click = nullptr;
}

// Without anything handling the thread's messages in between: each text is on the screen when
// the call returns, a long one by its start.
TYPED_TEST_P(ToolkitContract, SetTextAndPaintShowsTheTextBeforeItReturns) {
    auto window = this->Make();
    window->ShowModeless();
    this->backend.Settle();
    auto& box = window->Find(u"txtBox");
    const std::u16string long_text(5000, u'x');
    for (const std::u16string& text : {std::u16string(u"one"), std::u16string(u"two"), long_text}) {
        box.SetTextAndPaint(text);
        EXPECT_EQ(box.Text(), text);
        EXPECT_TRUE(this->backend.ShowsPainted(box, ShownText(text))) << text.size() << " code units";
    }
}

TYPED_TEST_P(ToolkitContract, ControlsOutliveTheUnload) {
    auto window = this->Make();
    auto& box = window->Find(u"txtBox");
    window->Unload();
    box.SetText(u"late");
    EXPECT_EQ(box.Text(), u"late");
    box.SetTextAndPaint(u"later");
    EXPECT_EQ(box.Text(), u"later");
}

TYPED_TEST_P(ToolkitContract, ShowModalRefusesAnUnloadedOrShownWindow) {
    auto window = this->Make();
    window->Unload();
    EXPECT_THROW(window->ShowModal(), Failure);  // unloaded: nothing to show

    auto second = this->Make();
    second->ShowModeless();
    try {
        second->ShowModal();
        ADD_FAILURE() << "shown twice";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 400);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ToolkitContract, CreatesHiddenAndFindsControlsRegardlessOfCase,
                            FindAndLoadElementFailClearly, FailuresReadTheSameInEveryToolkit,
                            LoadedElementIsAHiddenCopyOfElementZeroLastInTabOrder,
                            PositionsAreTwipsReadBackFromTheNearestPixel, PlacementFailsForPositionsWithoutAPixel,
                            EveryWayOfClosingUnloadsOnce, SetTextAndPaintShowsTheTextBeforeItReturns,
                            ControlsOutliveTheUnload, ShowModalRefusesAnUnloadedOrShownWindow);

}  // namespace torvane::platform::testing
