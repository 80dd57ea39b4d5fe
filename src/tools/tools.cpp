#include "tools/tools.h"

#include <exception>
#include <limits>

namespace torvane::tools {

bool Tools::FileExist(const std::u16string& filename) {
    if (filename.empty()) return false;
    try {
        return !services_.directories().FindFirstFile(filename).empty();
    } catch (const std::exception&) {
        return false;  // a name the system rejects, a drive that is not ready: no such file
    }
}

// Digits are read from the right. A "1" whose weight would take the sum past the largest
// 32-bit value adds nothing (so only the rightmost 31 digits count); any character other than
// "0" and "1" makes the result 0. A string of any length is read the same way: the positions
// are not limited to 16 bits here, which gives the same results as the rule above for every
// length and keeps longer strings consistent with shorter ones.
int32_t Tools::ConvertBin2Dec(std::u16string_view bin_str) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t accumulator = 0;
    size_t power = 0;
    for (size_t i = bin_str.size(); i-- > 0;) {
        char16_t c = bin_str[i];
        if (c == u'1') {
            if (power < 31 && accumulator + (int64_t{1} << power) <= kMax) accumulator += int64_t{1} << power;
        } else if (c != u'0') {
            return 0;
        }
        ++power;
    }
    return static_cast<int32_t>(accumulator);
}

}  // namespace torvane::tools
