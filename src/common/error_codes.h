// The library's public enumerations.
#pragma once
#include <cstdint>

namespace torvane {

constexpr int32_t kErrorCodeBase = static_cast<int32_t>(0x80040200);

enum ErrorCodes : int32_t {
    ERR_None = static_cast<int32_t>(0x80040201),
    ERR_InvalidPath_s = static_cast<int32_t>(0x80040264),
    ERR_FileNotFound_s = static_cast<int32_t>(0x80040265),
    ERR_CannotReadFile_s = static_cast<int32_t>(0x80040266),
    ERR_CannotReadCdRom = static_cast<int32_t>(0x80040267),
    ERR_Print_s = static_cast<int32_t>(0x800402C8),
    ERR_System_s = static_cast<int32_t>(0x8004032C),
    ERR_Shutdown = static_cast<int32_t>(0x800405E7),
};

enum ErrorButtons : int32_t {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

enum StatusCodes : int32_t {
    STAT_Ok = 0,
    STAT_Cancel = 1,
    STAT_Abort = 2,
    STAT_Retry = 3,
    STAT_Ignore = 4,
    STAT_Yes = 5,
    STAT_No = 6,
};

}  // namespace torvane
