// The tracer over in-memory files, a scripted question box and the headless toolkit.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/file_number_pool.h"
#include "support/fake_platform.h"
#include "platform/headless/headless_toolkit.h"

namespace torvane::testing {

class TracingTest : public ::testing::Test {
public:  // the case tables reach in through a reference to the fixture
    TracingTest() {
        services.files = files;
        services.directories = directories;
        services.clock = clock;
        services.app_info = app;
        services.questions = questions;
        services.toolkit = toolkit;
    }
    MemoryFileSystem fs;
    platform::FileNumberPool files{fs};
    MemoryDirectorySearch directories{fs};
    FixedClock clock;
    FixedAppInfo app;
    ScriptedQuestionBox questions;
    ui::HeadlessToolkit toolkit;
    FakePlatform services;

    static std::string Header(const std::string& when = "6/3/2024 9:41:07 AM") {
        return "-----------------------------\r\nTorvane - " + when + "\r\n-----------------------------\r\n";
    }
    bool Exists(const std::u16string& name) const { return fs.files.count(name) != 0; }
    std::string Content(const std::u16string& name) const {
        auto it = fs.files.find(name);
        return it == fs.files.end() ? std::string("<none>") : it->second;
    }
    // The newest window object the toolkit still holds, or null.
    ui::HeadlessWindow* Window() const { return toolkit.Windows().empty() ? nullptr : toolkit.Windows().back(); }
    std::u16string Text(const char16_t* control) const {
        auto* c = Window() ? Window()->FindControl(control) : nullptr;
        return c ? c->Text() : u"<no control>";
    }
};

}  // namespace torvane::testing
