#include "platform/posix/errno_failure.h"

#include <cerrno>

#include "platform/runtime_error_texts.h"

namespace torvane::platform::posix {

namespace {
int32_t BasicNumberOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return 76;  // Path not found
        case ENAMETOOLONG:
            return 52;  // Bad file name or number
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return 61;  // Disk full
        case EMFILE:
        case ENFILE:
            return 67;  // Too many files
        case EBUSY:
        case ETXTBSY:
        case EROFS:
        case EPERM:
            return 70;  // Permission denied
        case EIO:
            return 57;  // Device I/O error
        case ENXIO:
        case ENODEV:
            return 68;  // Device unavailable
        case ENOMEM:
            return 7;  // Out of memory
        default:
            return 75;  // Path/File access error (EACCES, EISDIR and the rest)
    }
}
}  // namespace

Failure FailureFromErrno(int error) {
    int32_t number = BasicNumberOf(error);
    return Failure(number, RuntimeErrorTextOf(number));
}

Failure BadFileName() { return Failure(52, RuntimeErrorTextOf(52)); }

}  // namespace torvane::platform::posix
