#include "errors/error_stack.h"

#include <algorithm>
#include <utility>

#include "common/failure_forms.h"

namespace torvane::errors {

void ErrorStack::PushError(std::u16string source, int32_t error_code) noexcept {
    if (count_ < kMaxCount) {  // count + 1 still fits the counter
        const size_t needed = static_cast<size_t>(count_) + 1;
        // No room for the entry: the count still rises and the entry reads back as empty.
        Absorb([&] {
            if (slots_.size() < needed) {
                if (slots_.capacity() < needed) slots_.reserve(std::max<size_t>(needed, slots_.capacity() * 2));
                slots_.resize(needed);
            }
        });
        ++count_;
    }
    const size_t top = static_cast<size_t>(count_);
    if (top >= 1 && top <= slots_.size()) {
        ErrorEntry& entry = slots_[top - 1];
        entry.Source = std::move(source);
        entry.ErrorCode = error_code;
    }
}

ErrorEntry ErrorStack::PopError() noexcept {
    ErrorEntry popped;
    if (count_ < 1) return popped;
    const size_t top = static_cast<size_t>(count_);
    if (top <= slots_.size()) {
        ErrorEntry& entry = slots_[top - 1];
        popped.Source = std::move(entry.Source);  // slots above the count are never read again
        popped.ErrorCode = entry.ErrorCode;
    }
    --count_;
    return popped;
}

}  // namespace torvane::errors
