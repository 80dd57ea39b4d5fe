#include "platform/win32/win32_failure.h"

#include "platform/runtime_error_texts.h"

namespace torvane::platform::win32 {

int32_t BasicNumberOfWin32Error(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return 53;  // File not found
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return 76;  // Path not found
        case ERROR_TOO_MANY_OPEN_FILES:
            return 67;  // Too many files
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return 70;  // Permission denied
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return 61;  // Disk full
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return 52;  // Bad file name or number
        case ERROR_INVALID_DRIVE:
        case ERROR_DEV_NOT_EXIST:
            return 68;  // Device unavailable
        case ERROR_NOT_READY:
            return 71;  // Disk not ready
        case ERROR_CRC:
        case ERROR_SEEK:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
            return 57;  // Device I/O error
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return 7;  // Out of memory
        default:
            return 75;  // Path/File access error (access denied and the rest)
    }
}

Failure FailureFromWin32(DWORD error) {
    int32_t number = BasicNumberOfWin32Error(error);
    return Failure(number, RuntimeErrorTextOf(number));
}

Failure BadFileName() { return Failure(52, RuntimeErrorTextOf(52)); }

}  // namespace torvane::platform::win32
