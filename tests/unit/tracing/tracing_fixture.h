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
    FakePlatform services;
    MemoryFileSystem& fs = services.memory;
    platform::FileNumberPool& files = services.memory_files;
    MemoryDirectorySearch& directories = services.memory_directories;
    FixedClock& clock = services.fixed_clock;
    FixedAppInfo& app = services.fixed_app_info;
    ScriptedQuestionBox& questions = services.scripted_questions;
    platform::HeadlessToolkit& toolkit = services.headless_toolkit;

    static std::string Header(const std::string& when = "6/3/2024 9:41:07 AM") {
        return "-----------------------------\r\nTorvane - " + when + "\r\n-----------------------------\r\n";
    }
    bool Exists(const std::u16string& name) const { return fs.files.count(name) != 0; }
    std::string Content(const std::u16string& name) const {
        auto it = fs.files.find(name);
        return it == fs.files.end() ? std::string("<none>") : it->second;
    }
    // The newest window object the toolkit still holds, or null.
    platform::HeadlessWindow* Window() const { return toolkit.Windows().empty() ? nullptr : toolkit.Windows().back(); }
    std::u16string Text(const char16_t* control) const {
        auto* c = Window() ? Window()->FindControl(control) : nullptr;
        return c ? c->Text() : u"<no control>";
    }
};

}  // namespace torvane::testing
