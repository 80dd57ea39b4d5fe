#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include "common/failure.h"
#include "platform/services.h"
#include "platform/win32/owners.h"

using namespace torvane::platform;

namespace {

std::u16string VariantDateText(const LocalDateTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    DATE date = 0;
    if (!::SystemTimeToVariantTime(&st, &date)) return u"<no date>";
    torvane::platform::win32::Bstr text;
    if (FAILED(::VarBstrFromDate(date, LOCALE_USER_DEFAULT, 0, text.Put()))) return u"<no text>";
    return text.Text();
}

TEST(Win32Clock, GeneralTextIsTheUnitedStatesFormUnderTheTestLocale) {
    struct Case {
        LocalDateTime when;
        std::u16string text;
    };
    const Case cases[] = {
        {{2024, 6, 3, 9, 41, 7}, u"6/3/2024 9:41:07 AM"},  {{1998, 4, 21, 15, 19, 4}, u"4/21/1998 3:19:04 PM"},
        {{2024, 12, 31, 0, 0, 0}, u"12/31/2024"},          {{2024, 1, 1, 0, 0, 1}, u"1/1/2024 12:00:01 AM"},
        {{2024, 1, 1, 12, 0, 0}, u"1/1/2024 12:00:00 PM"},
    };
    for (const auto& c : cases) {
        std::u16string text = DefaultClock().GeneralDateText(c.when);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text, VariantDateText(c.when));  // the automation conversion agrees
    }
}

TEST(Win32Clock, ImpossibleDatesAreFailures) {
    const LocalDateTime bad[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {1600, 1, 1, 0, 0, 0},  {70000, 1, 1, 0, 0, 0},
    };
    for (const auto& when : bad) EXPECT_THROW(DefaultClock().GeneralDateText(when), torvane::Failure);
}

TEST(Win32Clock, NowIsTheLocalTime) {
    SYSTEMTIME before;
    ::GetLocalTime(&before);
    LocalDateTime now = DefaultClock().Now();
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_NO_THROW(DefaultClock().GeneralDateText(now));
}

}  // namespace
