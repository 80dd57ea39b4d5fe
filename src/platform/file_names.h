// The check every file and search name passes before the system sees it.
#pragma once
#include <string>

namespace torvane::platform {

// Throws Failure(RuntimeError::BadFileNameOrNumber) for an empty name or one holding a NUL
// character, which no system call could be given as it is.
void RefuseBadFileName(const std::u16string& name);

}  // namespace torvane::platform
