// A CErr over in-memory files, a fixed clock and module, a scripted pending error and the
// headless toolkit.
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
#include "support/fake_caller.h"
#include "support/fake_platform.h"

namespace torvane::errors::testing {

using torvane::testing::FakeCaller;
using torvane::testing::TableDescriptions;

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
        services.files = files;
        services.messages = platform::DefaultMessageTable();
    }

    // The file's whole content, or "(no file)".
    std::string File(const std::u16string& name = u"Error.Log") const {
        auto it = memory.files.find(name);
        return it == memory.files.end() ? "(no file)" : it->second;
    }

    torvane::testing::FakePlatform services;
    torvane::testing::MemoryFileSystem& memory = services.memory;
    CountingFileSystem counting{memory};
    platform::FileNumberPool files{counting};
    torvane::testing::FixedClock& clock = services.fixed_clock;
    torvane::testing::FixedAppInfo& app_info = services.fixed_app_info;
    TableDescriptions& descriptions = services.table_descriptions;
    torvane::testing::FakePendingError& pending = services.fake_pending_error;
    platform::HeadlessToolkit& toolkit = services.headless_toolkit;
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
