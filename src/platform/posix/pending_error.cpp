// The pending error on POSIX: a number and a description per thread.
#include "platform/pending_error.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {
// One pair per thread, so no lock is needed and a Set on one thread leaves the others' pending
// error alone.
thread_local int32_t t_number = 0;
thread_local std::u16string t_description;

class ThreadPendingError final : public PendingError {
public:
    // The description is copied, so a later Set does not alter the snapshot. native stays null,
    // and Restore ignores it.
    PendingErrorSnapshot Save() override { return {t_number, t_description, nullptr}; }
    void Restore(const PendingErrorSnapshot& saved) override {
        t_number = saved.number;
        t_description = saved.description;
    }
    void Set(int32_t number, const std::u16string& description) override {
        t_number = number;
        t_description = description;
    }
};
}  // namespace

PendingError& DefaultPendingError() {
    static ThreadPendingError pending;
    return pending;
}

}  // namespace torvane::platform
