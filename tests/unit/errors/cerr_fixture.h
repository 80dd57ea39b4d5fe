// A CErr over in-memory files, a fixed clock and module, a scripted pending error and the
// headless toolkit, plus the callers and error descriptions the CErr tests need.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/failure.h"
#include "errors/cerr.h"
#include "platform/file_number_pool.h"
#include "platform/headless/headless_toolkit.h"
#include "support/fakes.h"

namespace torvane::errors::testing {

// A client object whose Name is read each time it is asked for. With `fails` set, reading it
// raises its own error, and sets the pending error first as a script's property would.
class FakeCaller final : public NamedObject {
public:
    explicit FakeCaller(std::u16string name, platform::PendingError* pending = nullptr)
        : name(std::move(name)), pending_(pending) {}
    std::u16string name;
    bool fails = false;
    bool clobbers = false;  // sets the pending error and still answers
    int reads = 0;

    std::u16string Name() override {
        ++reads;
        if (clobbers && pending_) pending_->Set(91, u"Object variable not set");
        if (fails) {
            if (pending_) pending_->Set(438, u"Object doesn't support this property or method");
            throw Failure(438, u"Object doesn't support this property or method");
        }
        return name;
    }

private:
    platform::PendingError* pending_;
};

// Descriptions from a small table; numbers in `failing` cannot be described.
class TableDescriptions final : public platform::ErrorDescriptions {
public:
    std::map<int32_t, std::u16string> texts{{0, u""},
                                            {11, u"Division by zero"},
                                            {53, u"File not found"},
                                            {-2147220892, u"Application-defined or object-defined error"}};
    std::set<int32_t> failing;
    std::u16string Describe(int32_t number) override {
        if (failing.count(number)) throw Failure(5, u"Invalid procedure call or argument");
        auto it = texts.find(number);
        return it != texts.end() ? it->second : u"Unknown error";
    }
};

// Counts the files opened through it.
class CountingFileSystem final : public platform::RawFileSystem {
public:
    explicit CountingFileSystem(platform::RawFileSystem& inner) : inner_(inner) {}
    int opens = 0;
    std::unique_ptr<platform::RawFile> Open(const std::u16string& path, platform::OpenMode mode) override {
        ++opens;
        return inner_.Open(path, mode);
    }
    void Encode(std::u16string_view text, std::string& out) override { inner_.Encode(text, out); }

private:
    platform::RawFileSystem& inner_;
};

class CErrFixture : public ::testing::Test {
protected:
    CErrFixture() {
        services.files = &files;
        services.clock = &clock;
        services.app_info = &app_info;
        services.error_descriptions = &descriptions;
        services.pending_error = &pending;
        services.messages = &platform::DefaultMessageTable();
        services.toolkit = &toolkit;
    }

    // The file's whole content, or "(no file)".
    std::string File(const std::u16string& name = u"Error.Log") const {
        auto it = memory.files.find(name);
        return it == memory.files.end() ? "(no file)" : it->second;
    }

    torvane::testing::MemoryFileSystem memory;
    CountingFileSystem counting{memory};
    platform::FileNumberPool files{counting};
    torvane::testing::FixedClock clock;
    torvane::testing::FixedAppInfo app_info;
    TableDescriptions descriptions;
    torvane::testing::FakePendingError pending;
    ui::HeadlessToolkit toolkit;
    platform::Services services;
};

// The header every block of the fixture's services starts with.
inline const std::string kHeader =
    "----------------------------------------\r\n"
    "Date/Time: 6/3/2024 9:41:07 AM\r\n"
    "Title: Torvane\r\n"
    "Product Name: Torvane\r\n"
    "Executable: C:\\Apps\\Orders\\Torvane\r\n"
    "----------------------------------------\r\n"
    "\r\n"
    "Begin Dump:\r\n"
    "\r\n";

}  // namespace torvane::errors::testing
