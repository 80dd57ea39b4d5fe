// A small window toolkit for the tracer's tests: windows and controls kept in memory, a user
// that clicks and closes, and windows that can be made to fail.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/failure.h"
#include "platform/window.h"

namespace torvane::testing {

// Keeps windows and controls in memory behind the ui interfaces, so that tests can act as the user
// and read the results back. FakeToolkit::Create hands a FakeWindow to the caller, and the window
// builds one FakeControl for each control in its design. The window enters itself in the toolkit's
// list and leaves it on destruction, so the toolkit owns no windows but must outlive them. The
// unload event is raised once, by Unload or by the destructor, whichever finds the window still
// loaded.
class FakeControl final : public ui::Control {
public:
    // Text, visibility and colour start as copies, so later changes leave the stored design as it
    // was.
    explicit FakeControl(const ui::ControlDesign& d)
        : design(d), text(d.text), visible(d.visible), fore(d.fore_color) {}
    std::u16string Text() const override { return text; }
    void SetText(const std::u16string& t) override {
        text = t;
        // Counts every write, even one of the same text, so a test can tell "not written" from
        // "written unchanged".
        ++text_sets;
    }
    std::u16string Tag() const override { return tag; }
    void SetTag(const std::u16string& t) override { tag = t; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    float Left() const override { return static_cast<float>(design.left); }
    // Moves are ignored: the getters for position and size go on reporting the design's values.
    void SetLeft(float) override {}
    float Top() const override { return static_cast<float>(design.top); }
    void SetTop(float) override {}
    float Width() const override { return static_cast<float>(design.width); }
    float Height() const override { return static_cast<float>(design.height); }
    int TabIndex() const override { return design.tab_index; }
    void SetTabIndex(int) override {}
    void SetForeColor(ui::SystemColor c) override { fore = c; }

    ui::ControlDesign design;
    std::u16string text, tag;
    bool visible;
    ui::SystemColor fore;
    int text_sets = 0;
};

class FakeToolkit;

class FakeWindow final : public ui::Window {
public:
    FakeWindow(FakeToolkit& toolkit, const ui::WindowDesign& d, ui::WindowEvents e);
    ~FakeWindow() override;
    // The index is ignored because there are no control arrays here. An unknown name throws 340,
    // where FindControl returns null.
    ui::Control& Find(std::u16string_view name, int index = -1) override {
        if (auto* c = FindControl(name)) return *c;
        throw Failure(340, u"Control array element does not exist");
    }
    ui::Control& LoadElement(std::u16string_view, int) override {
        throw Failure(failure::kNotImplemented, u"No control arrays here");
    }
    std::u16string Caption() const override { return caption; }
    void SetCaption(const std::u16string& c) override { caption = c; }
    void ShowModal() override { throw Failure(failure::kNotImplemented, u"Not modal here"); }
    void ShowModeless() override;
    void Unload() override;
    bool Loaded() const override { return loaded; }

    FakeControl* FindControl(std::u16string_view name) {
        for (auto& c : controls)
            if (c->design.name == name) return c.get();
        return nullptr;
    }
    // The user: presses a button, or closes the window with the close command.
    bool Click(std::u16string_view name) {
        // A window that is hidden or gone, or a name it lacks, gives false and no event. The
        // control's own visibility is not considered.
        if (!loaded || !shown || !FindControl(name)) return false;
        if (events.click) events.click(name, -1);
        return true;
    }
    bool Close() {
        if (!loaded || !shown) return false;
        // Takes the same path as an unload by the program, so with fail_unload set this throws and
        // does not return false.
        Unload();
        return true;
    }

    FakeToolkit& toolkit;
    ui::WindowDesign design;
    ui::WindowEvents events;
    std::u16string caption;
    std::vector<std::unique_ptr<FakeControl>> controls;
    bool loaded = true, shown = false;
    int unload_events = 0;
};

class FakeToolkit final : public ui::Toolkit {
public:
    std::unique_ptr<ui::Window> Create(const ui::WindowDesign& design, ui::WindowEvents events) override {
        // Refused before the count goes up, so windows_created leaves out windows that were never
        // made.
        if (fail_create && fail_create(design)) throw Failure(7, u"Out of memory");
        ++windows_created;
        return std::make_unique<FakeWindow>(*this, design, std::move(events));
    }
    void SetDefaultMousePointer() override {}

    std::function<bool(const ui::WindowDesign&)> fail_create;
    bool fail_show = false;
    bool fail_unload = false;
    int windows_created = 0;
    std::vector<FakeWindow*> windows;  // live window objects, oldest first
};

inline FakeWindow::FakeWindow(FakeToolkit& t, const ui::WindowDesign& d, ui::WindowEvents e)
    : toolkit(t), design(d), events(std::move(e)), caption(d.caption) {
    for (const auto& c : d.controls) controls.push_back(std::make_unique<FakeControl>(c));
    toolkit.windows.push_back(this);
}

// Does not consult fail_unload, so an object can be released even when Unload refuses. The flag is
// cleared before the event, so a handler that calls Unload returns at once.
inline FakeWindow::~FakeWindow() {
    if (loaded) {
        loaded = false;
        ++unload_events;
        if (events.unload) events.unload();
    }
    std::erase(toolkit.windows, this);
}

inline void FakeWindow::ShowModeless() {
    // Throws before anything changes: the window stays loaded and hidden, and can be shown later.
    if (toolkit.fail_show) throw Failure(401, u"Can't show non-modal form when modal form is displayed");
    if (!loaded) throw Failure(364, u"Object was unloaded");
    shown = true;
}

inline void FakeWindow::Unload() {
    if (!loaded) return;
    // Checked before the state changes, so a refused unload leaves the window loaded and as
    // visible as it was, ready for another try.
    if (toolkit.fail_unload) throw Failure(365, u"Unable to unload within this context");
    // Cleared before the event is raised, so the handler already sees an unloaded window and a
    // nested Unload does nothing.
    loaded = false;
    shown = false;
    ++unload_events;
    if (events.unload) events.unload();
}

}  // namespace torvane::testing
