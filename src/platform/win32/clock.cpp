// Local date and time on Windows, formatted with the user's short date and long time.
#include <windows.h>

#include "common/failure.h"
#include "platform/clock.h"
#include "common/runtime_errors.h"
#include "platform/services.h"
#include "platform/win32/wide.h"

namespace torvane::platform {

namespace {

Failure InvalidDate() { return Failure(RuntimeError::InvalidProcedureCall); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Needs a month from 1 to 12, since it indexes the table unchecked. February has 28 days in 1900
// but 29 in 2000, which is divisible by 400.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Formats the date part or the time part of the same SYSTEMTIME; a failed call, including a text
// too long for the buffer, throws.
std::u16string Format(bool date, const SYSTEMTIME& when) {
    wchar_t buffer[128];
    int n = date ? ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, buffer, 128)
                 : ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &when, nullptr, buffer, 128);
    if (n <= 0) throw InvalidDate();
    return win32::U(buffer, static_cast<size_t>(n - 1));  // n counts the terminating NUL
}

class LocalClock final : public Clock {
public:
    LocalDateTime Now() override {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    }

    // Joins date and time with one blank. The month is checked before the day, and || stops at the
    // first failure, so DaysInMonth never sees a month outside its table.
    std::u16string GeneralDateText(const LocalDateTime& when) override {
        // The system formats dates from 1601 on; the checks keep the casts below exact.
        if (!InRange(when.year, 1601, 9999) || !InRange(when.month, 1, 12) ||
            !InRange(when.day, 1, DaysInMonth(when.year, when.month)) || !InRange(when.hour, 0, 23) ||
            !InRange(when.minute, 0, 59) || !InRange(when.second, 0, 59))
            throw InvalidDate();
        // Zeroed first, so the weekday and milliseconds, which LocalDateTime does not supply here,
        // have defined values.
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(when.year);
        st.wMonth = static_cast<WORD>(when.month);
        st.wDay = static_cast<WORD>(when.day);
        st.wHour = static_cast<WORD>(when.hour);
        st.wMinute = static_cast<WORD>(when.minute);
        st.wSecond = static_cast<WORD>(when.second);
        std::u16string text = Format(true, st);
        // Exactly midnight yields the date alone; one second later the time is appended.
        if (when.hour == 0 && when.minute == 0 && when.second == 0) return text;
        return text + u" " + Format(false, st);
    }
};

}  // namespace

// Constructed at the first call and shared by all later callers.
Clock& DefaultClock() {
    static LocalClock clock;
    return clock;
}

}  // namespace torvane::platform
