#include "platform/win32/win32_failure.h"

#include "common/runtime_errors.h"

namespace torvane::platform::win32 {

RuntimeError BasicErrorOfWin32Error(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return RuntimeError::FileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return RuntimeError::PathNotFound;
        case ERROR_TOO_MANY_OPEN_FILES:
            return RuntimeError::TooManyFiles;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return RuntimeError::PermissionDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return RuntimeError::DiskFull;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return RuntimeError::BadFileNameOrNumber;
        case ERROR_INVALID_DRIVE:
        case ERROR_DEV_NOT_EXIST:
            return RuntimeError::DeviceUnavailable;
        case ERROR_NOT_READY:
            return RuntimeError::DiskNotReady;
        case ERROR_CRC:
        case ERROR_SEEK:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
            return RuntimeError::DeviceIoError;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return RuntimeError::OutOfMemory;
        default:
            return RuntimeError::PathFileAccessError;  // access denied and the rest
    }
}

Failure FailureFromWin32(DWORD error) { return Failure(BasicErrorOfWin32Error(error)); }

}  // namespace torvane::platform::win32
