/*
 * Throws on an empty name or a NUL at any position, even the last.
 */
#include "platform/file_names.h"

#include "common/failure.h"

namespace torvane::platform {

void RefuseBadFileName(const std::u16string& name) {
    if (name.empty() || name.find(u'\0') != std::u16string::npos) throw Failure(RuntimeError::BadFileNameOrNumber);
}

}  // namespace torvane::platform
