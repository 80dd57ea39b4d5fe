// The ways a step's failure is handled. A step whose failure goes to the caller is a plain call;
// the COM boundary (component/boundary.h) turns what reaches it into an HRESULT. Every other
// handling of a failure is one of the forms below, so a call site says which one it uses.
#pragma once
#include <utility>

namespace torvane {

// A failure-tolerant step: a failure of the step is absorbed and the next step runs.
// Returns whether the step completed.
template <class Step>
bool Absorb(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        return false;
    }
}

// A step whose failure a handler repairs: fallback puts a usable result in place of the
// failed step's and the next step runs. A failure of fallback itself goes to the caller.
// Returns whether the step completed.
template <class Step, class Fallback>
bool Repair(Step&& step, Fallback&& fallback) {
    if (Absorb(std::forward<Step>(step))) return true;
    std::forward<Fallback>(fallback)();
    return false;
}

// A step whose failure goes to the caller after undo has taken back what the step left
// half done. A failure of undo takes the place of the step's.
template <class Step, class Undo>
void PassOn(Step&& step, Undo&& undo) {
    try {
        std::forward<Step>(step)();
    } catch (...) {
        std::forward<Undo>(undo)();
        throw;
    }
}

}  // namespace torvane
