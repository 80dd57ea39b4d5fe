// A failed step: the error number and description that a client would see.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

namespace torvane {

class Failure : public std::exception {
public:
    Failure(int32_t number, std::u16string description) : number_(number), description_(std::move(description)) {}
    int32_t number() const noexcept { return number_; }
    const std::u16string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return "torvane::Failure"; }

private:
    int32_t number_;
    std::u16string description_;
};

// Numbers used for failures raised by the library itself (HRESULT values).
namespace failure {
constexpr int32_t kNotImplemented = static_cast<int32_t>(0x80004001);  // E_NOTIMPL
constexpr int32_t kFail = static_cast<int32_t>(0x80004005);            // E_FAIL
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000E);     // E_OUTOFMEMORY
constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057);      // E_INVALIDARG
}  // namespace failure

}  // namespace torvane
