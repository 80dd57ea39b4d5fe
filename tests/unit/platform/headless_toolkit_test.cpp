#include "platform/headless/headless_toolkit.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "toolkit/toolkit_contract.h"

namespace torvane::platform {
namespace {

// The headless toolkit in the toolkit contract: its own scripted user plays the user.
struct HeadlessBackend {
    HeadlessToolkit toolkit;
    Toolkit& TheToolkit() { return toolkit; }
    static HeadlessWindow& H(Window& w) { return static_cast<HeadlessWindow&>(w); }
    static HeadlessControl& H(Control& c) { return static_cast<HeadlessControl&>(c); }
    void Click(Window& w, std::u16string_view name, int index) { H(w).Click(name, index); }
    void Close(Window& w) { H(w).Close(); }
    void Settle() {}
    int LeftPixels(Window&, Control& c) { return H(c).LeftPixels(); }
    int TopPixels(Window&, Control& c) { return H(c).TopPixels(); }
    int WidthPixels(Window&, Control& c) { return H(c).WidthPixels(); }
    bool ShowsPainted(Control& c, std::u16string_view text) { return H(c).Painted() == text; }
};

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ToolkitContract, HeadlessBackend);
}  // namespace testing

namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixelHalvesAwayFromZero) {
    struct Case {
        double twips;
        int dpi;
        int pixels;
    } cases[] = {
        {0, 96, 0},      {7, 96, 0},      {7.5, 96, 1},      {-7.5, 96, -1},  {22.5, 96, 2},
        {37.5, 96, 3},   {1185, 96, 79},  {2552.5, 96, 170}, {3745, 96, 250}, {3747.5, 96, 250},
        {4345, 96, 290}, {7500, 96, 500}, {1440, 120, 120},  {1185, 120, 99}, {-1e3, 96, -67},
    };
    for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_FLOAT_EQ(PixelsToTwips(79), 1185);
    EXPECT_FLOAT_EQ(PixelsToTwips(99, 120), 1188);
}

TEST(TwipsToPixels, FailsWithOverflowWhereNoPixelExists) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e30, -1e30}) {
        try {
            TwipsToPixels(bad);
            ADD_FAILURE() << bad;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 6);
        }
    }
}

// The contract's design and user, with the headless toolkit's own means of looking.
class HeadlessToolkitWindow : public testing::ToolkitContract<HeadlessBackend> {
protected:
    static HeadlessWindow& H(Window& w) { return HeadlessBackend::H(w); }
    HeadlessToolkit& toolkit = backend.toolkit;
};

TEST_F(HeadlessToolkitWindow, CreatesHiddenFromTheDesignInPixels) {
    auto window = Make();
    auto& w = H(*window);
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(w.ClientWidthPixels(), 200);
    EXPECT_EQ(w.ClientHeightPixels(), 100);
    auto* box = w.FindControl(u"txtBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(&w.Find(u"txtBox"), box);
    EXPECT_EQ(toolkit.Windows().size(), 1u);
    window.reset();
    EXPECT_TRUE(toolkit.Windows().empty());
}

TEST_F(HeadlessToolkitWindow, LoadedElementKeepsTheKindOfElementZero) {
    auto window = Make();
    auto& copy = static_cast<HeadlessControl&>(window->LoadElement(u"btnGo", 2));
    EXPECT_EQ(copy.Kind(), ControlKind::CommandButton);
}

TEST_F(HeadlessToolkitWindow, ClickActsOnlyOnVisibleButtonsOfAShownWindow) {
    auto window = Make();
    auto& w = H(*window);
    EXPECT_FALSE(w.Click(u"btnGo", 0));  // not shown yet
    window->ShowModeless();
    EXPECT_TRUE(w.Shown());
    EXPECT_FALSE(w.Modal());
    EXPECT_TRUE(w.Click(u"btnGo", 0));
    EXPECT_FALSE(w.Click(u"txtBox"));
    EXPECT_FALSE(w.Click(u"nothing"));
    window->LoadElement(u"btnGo", 1);
    EXPECT_FALSE(w.Click(u"btnGo", 1));  // hidden
    window->Find(u"btnGo", 1).SetVisible(true);
    EXPECT_TRUE(w.Click(u"btnGo", 1));
    EXPECT_EQ(clicks, (std::vector<std::u16string>{u"btnGo#0", u"btnGo#1"}));
    EXPECT_EQ(w.Focused(), w.FindControl(u"btnGo", 1));
}

// The user's close command and clicks do nothing once the window has unloaded.
TEST_F(HeadlessToolkitWindow, TheUserCannotActOnAnUnloadedWindow) {
    {
        auto window = Make();
        window->Unload();
        EXPECT_FALSE(H(*window).Close());
    }
    auto window = Make();
    window->ShowModeless();
    on_click = [&] { window->Unload(); };  // from inside the click event
    EXPECT_TRUE(H(*window).Click(u"btnGo", 0));
    EXPECT_FALSE(H(*window).Shown());
    EXPECT_FALSE(H(*window).Click(u"btnGo", 0));
}

TEST_F(HeadlessToolkitWindow, ShowModalReturnsWhenTheUserActsOrClosesByItself) {
    auto window = Make();
    int calls = 0;
    toolkit.on_show_modal = [&](HeadlessWindow& w) {
        ++calls;
        EXPECT_TRUE(w.Shown());
        EXPECT_TRUE(w.Modal());
        EXPECT_EQ(w.Focused(), w.FindControl(u"btnGo", 0));
    };
    window->ShowModal();  // a user that does nothing: the window is closed
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(window->Loaded());
    EXPECT_EQ(unloads, 1);
    EXPECT_THROW(window->ShowModal(), Failure);  // an unloaded window cannot show again
    EXPECT_EQ(calls, 1);
}

TEST_F(HeadlessToolkitWindow, FocusStartsAtTheLowestTabIndexAndFollowsTab) {
    auto window = Make();
    auto& w = H(*window);
    window->Find(u"btnGo", 0).SetVisible(false);
    window->ShowModeless();
    EXPECT_EQ(w.Focused(), w.FindControl(u"txtBox"));  // the hidden button and the label are skipped
    window->Find(u"btnGo", 0).SetVisible(true);
    auto& extra = window->LoadElement(u"btnGo", 1);
    extra.SetVisible(true);
    extra.SetTabIndex(2);
    std::vector<std::u16string> order;
    for (auto* c : w.TabOrder()) order.push_back(c->Name() + char16_t(u'0' + std::max(c->Index(), 0)));
    EXPECT_EQ(order, (std::vector<std::u16string>{u"btnGo0", u"txtBox0", u"btnGo1"}));
    w.PressTab();
    EXPECT_EQ(w.Focused(), w.FindControl(u"btnGo", 1));
    w.PressTab();
    EXPECT_EQ(w.Focused(), w.FindControl(u"btnGo", 0));
    w.PressTab(true);
    EXPECT_EQ(w.Focused(), w.FindControl(u"btnGo", 1));
    extra.SetVisible(false);  // hiding the focused control moves the focus on
    EXPECT_EQ(w.Focused(), w.FindControl(u"btnGo", 0));
}

TEST_F(HeadlessToolkitWindow, CreateCanBeMadeToFailAndFindWindowSeesOnlyLoadedWindows) {
    toolkit.fail_create = [](const WindowDesign& d) { return d.caption == u"Broken"; };
    design.caption = u"Broken";
    EXPECT_THROW(Make(), Failure);
    design.caption = u"Sample";
    auto a = Make();
    auto b = Make();
    EXPECT_EQ(toolkit.FindWindow(u"Sample"), &H(*b));
    b->Unload();
    EXPECT_EQ(toolkit.FindWindow(u"Sample"), &H(*a));
    EXPECT_EQ(toolkit.FindWindow(u"Other"), nullptr);
    EXPECT_EQ(toolkit.windows_created, 2);
}

}  // namespace
}  // namespace torvane::platform
