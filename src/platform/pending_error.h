// The calling thread's pending error, shared by the client and the library.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/failure_forms.h"

namespace torvane::platform {

struct PendingErrorSnapshot {
    int32_t number = 0;
    std::u16string description;
    std::shared_ptr<void> native;  // the platform's own error object, when it has one
};

class PendingError {
public:
    virtual ~PendingError() = default;
    virtual PendingErrorSnapshot Save() = 0;
    virtual void Restore(const PendingErrorSnapshot& saved) = 0;
    virtual void Set(int32_t number, const std::u16string& description) = 0;
};

// The caller's pending error, kept for the length of one operation: saved on construction and
// put back on destruction. When it cannot be saved there is nothing to put back, and the
// operation still runs.
class SavedPendingError {
public:
    explicit SavedPendingError(PendingError& pending) noexcept : pending_(pending) {
        saved_ = Absorb([&] { snapshot_ = pending.Save(); });
    }
    ~SavedPendingError() {
        if (saved_) Absorb([&] { pending_.Restore(snapshot_); });
    }
    SavedPendingError(const SavedPendingError&) = delete;
    SavedPendingError& operator=(const SavedPendingError&) = delete;

private:
    PendingError& pending_;
    PendingErrorSnapshot snapshot_;
    bool saved_ = false;
};

}  // namespace torvane::platform
