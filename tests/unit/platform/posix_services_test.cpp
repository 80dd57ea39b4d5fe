#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <thread>

#include "common/failure.h"
#include "common/runtime_errors.h"
#include "platform/services.h"

using namespace torvane::platform;
using torvane::Failure;
using torvane::FindRuntimeErrorText;
using torvane::kRuntimeErrorTexts;

namespace {

TEST(PosixClock, GeneralTextHasTheUnitedStatesForm) {
    struct Case {
        LocalDateTime when;
        std::u16string text;
    };
    const Case cases[] = {
        {{2024, 6, 3, 9, 41, 7}, u"6/3/2024 9:41:07 AM"},
        {{1998, 4, 21, 15, 19, 4}, u"4/21/1998 3:19:04 PM"},
        {{2024, 12, 31, 0, 0, 0}, u"12/31/2024"},  // midnight: the date alone
        {{2024, 1, 1, 0, 0, 1}, u"1/1/2024 12:00:01 AM"},
        {{2024, 1, 1, 0, 30, 0}, u"1/1/2024 12:30:00 AM"},
        {{2024, 1, 1, 12, 0, 0}, u"1/1/2024 12:00:00 PM"},  // noon is a time like any other
        {{2024, 2, 29, 23, 59, 59}, u"2/29/2024 11:59:59 PM"},
        {{999, 5, 6, 7, 8, 9}, u"5/6/0999 7:08:09 AM"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultClock().GeneralDateText(c.when), c.text);
}

TEST(PosixClock, ImpossibleDatesAreFailures) {
    const LocalDateTime bad[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1}, {10000, 1, 1, 0, 0, 0},
    };
    for (const auto& when : bad) EXPECT_THROW(DefaultClock().GeneralDateText(when), Failure) << when.month;
}

TEST(PosixClock, NowIsTheLocalTime) {
    std::time_t before = std::time(nullptr);
    LocalDateTime now = DefaultClock().Now();
    std::time_t after = std::time(nullptr);
    std::tm tm{};
    tm.tm_year = now.year - 1900;
    tm.tm_mon = now.month - 1;
    tm.tm_mday = now.day;
    tm.tm_hour = now.hour;
    tm.tm_min = now.minute;
    tm.tm_sec = now.second;
    tm.tm_isdst = -1;
    std::time_t back = std::mktime(&tm);
    EXPECT_GE(back, before - 1);
    EXPECT_LE(back, after + 1);
    EXPECT_NO_THROW(DefaultClock().GeneralDateText(now));
}

TEST(PosixAppInfo, DescribesTheFileThatHoldsTheLibrary) {
    const AppInfo& info = DefaultAppInfo().Get();
    EXPECT_EQ(info.title, u"Torvane");
    EXPECT_EQ(info.product_name, u"Torvane");
    // The core is linked into this test program.
    auto exe = std::filesystem::canonical("/proc/self/exe");
    std::string folder = exe.parent_path().string();
    std::string stem = exe.stem().string();
    EXPECT_EQ(info.folder, std::u16string(folder.begin(), folder.end()));
    EXPECT_EQ(info.module_name, std::u16string(stem.begin(), stem.end()));
    EXPECT_NE(info.folder.back(), u'/');
    EXPECT_EQ(&DefaultAppInfo().Get(), &info);  // computed once
}

TEST(ErrorDescriptions, StandardTextsThenTheApplicationDefinedText) {
    struct Case {
        int32_t number;
        std::u16string text;
    };
    const Case cases[] = {
        {3, u"Return without GoSub"},
        {5, u"Invalid procedure call or argument"},
        {6, u"Overflow"},
        {7, u"Out of memory"},
        {9, u"Subscript out of range"},
        {11, u"Division by zero"},
        {13, u"Type mismatch"},
        {53, u"File not found"},
        {61, u"Disk full"},
        {70, u"Permission denied"},
        {75, u"Path/File access error"},
        {91, u"Object variable or With block variable not set"},
        {424, u"Object required"},
        {429, u"ActiveX component can't create object"},
        {438, u"Object doesn't support this property or method"},
        {451, u"Property let procedure not defined and property get procedure did not return an object"},
        {481, u"Invalid picture"},
        {0, u""},  // no error
        {1, u"Application-defined or object-defined error"},
        {4, u"Application-defined or object-defined error"},
        {1000, u"Application-defined or object-defined error"},
        {-2147220892, u"Application-defined or object-defined error"},
        {INT32_MIN, u"Application-defined or object-defined error"},
        {INT32_MAX, u"Application-defined or object-defined error"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultErrorDescriptions().Describe(c.number), c.text) << c.number;
}

TEST(ErrorDescriptions, TheTableIsSortedAndHasNoEmptyText) {
    int32_t previous = 0;
    for (const auto& entry : kRuntimeErrorTexts) {
        EXPECT_GT(entry.number, previous);
        EXPECT_NE(entry.text[0], u'\0') << entry.number;
        EXPECT_EQ(FindRuntimeErrorText(entry.number), std::u16string(entry.text));
        previous = entry.number;
    }
}

TEST(PosixPendingError, SaveAndRestoreGiveBackNumberAndDescriptionPerThread) {
    PendingError& pending = DefaultPendingError();
    pending.Set(53, u"File not found");
    PendingErrorSnapshot saved = pending.Save();
    pending.Set(11, u"Division by zero");
    EXPECT_EQ(pending.Save().number, 11);

    std::thread([&] {
        PendingErrorSnapshot other = pending.Save();
        EXPECT_EQ(other.number, 0);  // another thread has its own
        EXPECT_EQ(other.description, u"");
    }).join();

    pending.Restore(saved);
    PendingErrorSnapshot back = pending.Save();
    EXPECT_EQ(back.number, 53);
    EXPECT_EQ(back.description, u"File not found");
    {
        SavedPendingError guard(pending);
        pending.Set(0, u"");
    }
    EXPECT_EQ(pending.Save().number, 53);
    pending.Set(0, u"");
}

TEST(PosixMessageTable, HoldsExactlyTheLibraryTexts) {
    MessageTable& table = DefaultMessageTable();
    EXPECT_EQ(table.Load(1), u"No Error was recorded");
    EXPECT_EQ(table.Load(200), u"Printer Error!  Check the printer and try again. Or see the network Administrator.");
    EXPECT_EQ(table.Load(300), u"A system error was encountered:  %s");
    int found = 0;
    for (int id = -32768; id <= 32767; ++id) found += table.Load(static_cast<int16_t>(id)).has_value();
    EXPECT_EQ(found, 8);
}

}  // namespace
