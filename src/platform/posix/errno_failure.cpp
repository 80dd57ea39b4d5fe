/*
 * Sorts errno values into the run-time errors that a Failure carries. The value comes in as an
 * argument, so a caller has to read errno before another call can change it.
 */
#include "platform/posix/errno_failure.h"

#include <cerrno>

#include "common/runtime_errors.h"

namespace torvane::platform::posix {

namespace {
RuntimeError BasicErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return RuntimeError::PathNotFound;
        case ENAMETOOLONG:
            return RuntimeError::BadFileNameOrNumber;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return RuntimeError::DiskFull;
        case EMFILE:
        case ENFILE:
            return RuntimeError::TooManyFiles;
        case EBUSY:
        case ETXTBSY:
        case EROFS:
        // EPERM parts from EACCES here. EACCES falls to the default, so a file that
        // PosixFileSystem::Open refuses on its own account gives PathFileAccessError, not
        // PermissionDenied.
        case EPERM:
            return RuntimeError::PermissionDenied;
        case EIO:
            return RuntimeError::DeviceIoError;
        case ENXIO:
        case ENODEV:
            return RuntimeError::DeviceUnavailable;
        case ENOMEM:
            return RuntimeError::OutOfMemory;
        default:
            return RuntimeError::PathFileAccessError;  // EACCES, EISDIR and the rest
    }
}
}  // namespace

Failure FailureFromErrno(int error) { return Failure(BasicErrorOf(error)); }

}  // namespace torvane::platform::posix
