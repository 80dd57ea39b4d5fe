// Without a screen the library's windows live in the headless toolkit.
#include "platform/headless/headless_toolkit.h"
#include "platform/services.h"

namespace torvane::platform {

Toolkit& DefaultToolkit() {
    static HeadlessToolkit toolkit;
    return toolkit;
}

}  // namespace torvane::platform
