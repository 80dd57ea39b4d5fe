// A failed step: the error number and description that a client would see.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "common/library_failures.h"
#include "common/runtime_errors.h"

namespace torvane {

// A failure's number is the one a script client reads as Err.Number: a BASIC run-time error
// number (1 to 65535, see RuntimeError) or a failure HRESULT (negative), never a run-time error
// wrapped as a control-facility HRESULT. That is the one number a client both raises and reads,
// so the library, a client's own failure and a client's log all speak it; the COM boundary turns
// it into the HRESULT (run-time error n becomes 0x800A0000 | n) and sets the description as the
// error information.
class Failure : public std::exception {
public:
    Failure(int32_t number, std::u16string description) : number_(number), description_(std::move(description)) {}
    explicit Failure(RuntimeError error) : Failure(static_cast<int32_t>(error), TextOf(error)) {}
    explicit Failure(LibraryFailure failure) : Failure(NumberOf(failure), TextOf(failure)) {}
    // A named failure whose %s is detail.
    Failure(LibraryFailure failure, std::u16string_view detail);
    // A failure the system reported as number, worded as the named failure.
    Failure(int32_t number, RuntimeError worded_as) : Failure(number, TextOf(worded_as)) {}
    Failure(int32_t number, LibraryFailure worded_as) : Failure(number, TextOf(worded_as)) {}
    int32_t number() const noexcept { return number_; }
    const std::u16string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return "torvane::Failure"; }

private:
    int32_t number_;
    std::u16string description_;
};

}  // namespace torvane
