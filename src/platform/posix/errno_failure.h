// A failed system call on POSIX as the BASIC-style Failure a client would see.
#pragma once
#include "common/failure.h"

namespace torvane::platform::posix {

Failure FailureFromErrno(int error);

}  // namespace torvane::platform::posix
