// The calling thread's pending error, shared by the client and the library.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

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

// Saves the pending error on construction and puts it back on destruction.
class PendingErrorGuard {
public:
    explicit PendingErrorGuard(PendingError& pending) : pending_(pending), saved_(pending.Save()) {}
    ~PendingErrorGuard() {
        try {
            pending_.Restore(saved_);
        } catch (...) {}
    }
    PendingErrorGuard(const PendingErrorGuard&) = delete;
    PendingErrorGuard& operator=(const PendingErrorGuard&) = delete;

private:
    PendingError& pending_;
    PendingErrorSnapshot saved_;
};

}  // namespace torvane::platform
