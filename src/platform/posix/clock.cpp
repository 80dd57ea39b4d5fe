// Local date and time on POSIX. There is no user locale for dates to consult here, so the
// general text always takes the form of an English (United States) locale, which is also what
// the Windows build shows under its default settings: M/D/YYYY h:mm:ss AM|PM, the date alone
// at exactly midnight.
#include <ctime>
#include <string>

#include "common/failure.h"
#include "platform/clock.h"
#include "common/runtime_errors.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {

void AppendNumber(std::u16string& out, int value, int min_digits) {
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()); i < min_digits; ++i) out.push_back(u'0');
    for (char c : digits) out.push_back(static_cast<char16_t>(c));
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsValid(const LocalDateTime& t) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1) return false;
    int days = kDays[t.month - 1] + (t.month == 2 && IsLeap(t.year) ? 1 : 0);
    return t.day <= days && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

class PosixClock final : public Clock {
public:
    LocalDateTime Now() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!::localtime_r(&now, &local)) throw Failure(RuntimeError::InternalError);
        // A leap second reads as the last second of its minute.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    }

    std::u16string GeneralDateText(const LocalDateTime& when) override {
        if (!IsValid(when)) throw Failure(RuntimeError::InvalidProcedureCall);
        std::u16string text;
        AppendNumber(text, when.month, 1);
        text.push_back(u'/');
        AppendNumber(text, when.day, 1);
        text.push_back(u'/');
        AppendNumber(text, when.year, 4);
        if (when.hour == 0 && when.minute == 0 && when.second == 0) return text;
        text.push_back(u' ');
        int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
        AppendNumber(text, hour12, 1);
        text.push_back(u':');
        AppendNumber(text, when.minute, 2);
        text.push_back(u':');
        AppendNumber(text, when.second, 2);
        text += when.hour < 12 ? u" AM" : u" PM";
        return text;
    }
};

}  // namespace

Clock& DefaultClock() {
    static PosixClock clock;
    return clock;
}

}  // namespace torvane::platform
