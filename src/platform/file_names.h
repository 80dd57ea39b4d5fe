// The check every file and search name passes before the system sees it.
#pragma once
#include <string>
#include <string_view>

namespace torvane::platform {

// Throws Failure(RuntimeError::BadFileNameOrNumber) for an empty name or one holding a NUL
// character, which no system call could be given as it is.
void RefuseBadFileName(const std::u16string& name);

// The last part of a path: what follows its last separator (\, / or a drive's colon on Windows,
// / elsewhere), or the whole path when it has none. Defined by each platform.
std::u16string_view LastPathComponent(std::u16string_view path);

}  // namespace torvane::platform
