#include "platform/posix/wildcard_match.h"

namespace torvane::platform::posix {

bool WildcardMatch(std::u32string_view pattern, std::u32string_view name) {
    size_t p = 0, n = 0;
    size_t star = std::u32string_view::npos;  // position of the last * seen
    size_t resume = 0;                        // name position that * currently stands in for
    while (n < name.size()) {
        // A * in the pattern stands for a run even where the name holds a * itself.
        if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != std::u32string_view::npos) {
            p = star + 1;  // let the last * take one more character
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

bool HasWildcard(std::u32string_view pattern) { return pattern.find_first_of(U"*?") != std::u32string_view::npos; }

}  // namespace torvane::platform::posix
