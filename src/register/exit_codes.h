// What torvane-register ends with; the usage text lists the same numbers.
#pragma once

namespace torvane::register_tool {

enum ExitCode : int {
    kSucceeded = 0,
    kBadUsage = 1,
    kCannotLoad = 2,
    kEntryPointMissing = 3,
    kRegistrationFailed = 4,
};

}  // namespace torvane::register_tool
