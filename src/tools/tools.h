// The application object's two functions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace torvane::tools {

class Tools {
public:
    explicit Tools(platform::Services& services) : services_(services) {}

    // True when an ordinary file of this name or pattern exists; never fails.
    bool FileExist(const std::u16string& filename);
    // The rightmost 31 digits of a string of "0" and "1" read as base 2; 0 for anything else.
    static int32_t ConvertBin2Dec(std::u16string_view bin_str);

private:
    platform::Services& services_;
};

}  // namespace torvane::tools
