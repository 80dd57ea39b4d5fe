#include <windows.h>

#include <gtest/gtest.h>

#include "common/error_codes.h"
#include "errors/message_lookup.h"
#include "platform/services.h"
#include "platform/win32/module_info.h"

using namespace torvane;
using torvane::platform::win32::ModuleMessageTable;

namespace {

TEST(Win32MessageTable, ReadsTheStringTableOfTheModule) {
    ModuleMessageTable table(::GetModuleHandleW(nullptr));
    struct Case {
        int16_t id;
        std::optional<std::u16string> text;
    };
    const Case cases[] = {
        {1, u"No Error was recorded"},
        {100, u"Invalid Path %s was specified."},
        {103, u"The current CD-ROM cannot be read."},
        {200, u"Printer Error!  Check the printer and try again. Or see the network Administrator."},
        {300, u"A system error was encountered:  %s"},
        {999, u"Process must shutdown!"},
        {0, std::nullopt},  // same block as 1, no entry
        {2, std::nullopt},
        {15, std::nullopt},
        {16, std::nullopt},  // a block that does not exist
        {-1, std::nullopt},
        {-32768, std::nullopt},
        {32767, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(table.Load(c.id), c.text) << c.id;
}

TEST(Win32MessageTable, TheDefaultReadsTheModuleThatHoldsTheCode) {
    // The core is linked into this program, so its table is the one of test_module.rc.
    EXPECT_EQ(LookupMessage(platform::DefaultMessageTable(), ERR_FileNotFound_s), u"File %s was not found.");
    EXPECT_EQ(LookupMessage(platform::DefaultMessageTable(), kErrorCodeBase + 2), std::nullopt);
}

TEST(Win32MessageTable, AModuleWithoutTheTableHasNoMessages) {
    ModuleMessageTable table(::GetModuleHandleW(L"version.dll"));
    EXPECT_EQ(table.Load(1), std::nullopt);
    EXPECT_EQ(table.Load(999), std::nullopt);
}

}  // namespace
