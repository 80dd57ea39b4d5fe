// How often a control that gets texts faster than anyone can read them paints them at once: the
// first at once, then at most one a kRepaintInterval. A text that comes sooner waits: the next
// text painted at once, or the thread's next message handling, shows the newest.
#pragma once
#include <chrono>
#include <optional>

namespace torvane::ui {

// About 60 paints a second.
inline constexpr std::chrono::milliseconds kRepaintInterval{16};

class RepaintThrottle {
public:
    // Whether a text given at `now` (on any steady clock) is painted at once.
    bool PaintNow(std::chrono::nanoseconds now) {
        if (last_paint_ && now - *last_paint_ < kRepaintInterval) return false;
        last_paint_ = now;
        return true;
    }

private:
    std::optional<std::chrono::nanoseconds> last_paint_;
};

}  // namespace torvane::ui
