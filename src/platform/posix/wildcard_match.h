// Matching of a file name against a pattern with * (any run) and ? (any one character).
#pragma once
#include <string_view>

namespace torvane::platform::posix {

// Case-sensitive, by code point. Runs in O(pattern * name) at worst, never backtracks further.
bool WildcardMatch(std::u32string_view pattern, std::u32string_view name);

bool HasWildcard(std::u32string_view pattern);

}  // namespace torvane::platform::posix
