// Directory search for ordinary files by name or pattern (* and ? in the last component).
#pragma once
#include <string>

namespace torvane::platform {

class DirectorySearch {
public:
    virtual ~DirectorySearch() = default;
    // The name of the first ordinary file (not a directory, hidden or system file) that
    // matches, or the empty text when none does. Throws Failure when the search itself fails.
    virtual std::u16string FindFirstFile(const std::u16string& pattern) = 0;
};

}  // namespace torvane::platform
