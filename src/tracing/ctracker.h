// The tracer: CT-/VT- lines to the trace file and, while shown, to the viewport window.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace torvane::tracing {

class CTracker {
public:
    explicit CTracker(platform::Services& services);  // Class_Initialize
    ~CTracker();                                      // Class_Terminate
    CTracker(const CTracker&) = delete;
    CTracker& operator=(const CTracker&) = delete;

    int16_t ViewPort() const;         // -1 or 0
    void SetViewPort(int16_t state);  // only -1 and 0 act; window failures throw Failure
    std::u16string Filename() const;
    void SetFilename(std::u16string filename);        // window failures throw Failure
    void CallTrace(std::u16string_view method_name);  // never throws
    void VarTrace(std::u16string_view var_string);    // never throws
    void Quit();                                      // window failures throw Failure

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::tracing
