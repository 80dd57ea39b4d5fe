// The entries that Log pushes and Dump pops, with the limits of a 16-bit counter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace torvane::errors {

struct ErrorEntry {
    std::u16string Source;  // caller's Name, ".", method name
    int32_t ErrorCode = 0;  // as logged
};

// Entry numbers run from 1 to Count(); entry Count() is the top.
class ErrorStack {
public:
    static constexpr int16_t kMaxCount = 32767;

    int16_t Count() const noexcept { return count_; }

    // Puts an entry on top. A full stack keeps its count and has its top entry replaced.
    void PushError(std::u16string source, int32_t error_code) noexcept;

    // Takes the top entry off. An empty stack yields the empty text and 0 and stays empty;
    // an entry whose storage could not be made yields the same, and the count still drops.
    ErrorEntry PopError() noexcept;

private:
    std::vector<ErrorEntry> slots_;  // slots_[n - 1] holds entry n; popping never shrinks it
    int16_t count_ = 0;
};

}  // namespace torvane::errors
