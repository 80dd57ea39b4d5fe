// The current local date and time and its general text.
#pragma once
#include <string>

namespace torvane::platform {

struct LocalDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() = 0;
    // Short date of the user's locale, a blank, the long time; the date alone at midnight.
    virtual std::u16string GeneralDateText(const LocalDateTime& when) = 0;
};

}  // namespace torvane::platform
