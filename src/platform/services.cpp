#include "platform/services.h"

namespace torvane::platform {

Services& DefaultServices() {
    static Services services{
        &DefaultTextFiles(),    &DefaultDirectorySearch(),   &DefaultClock(),
        &DefaultAppInfo(),      &DefaultErrorDescriptions(), &DefaultPendingError(),
        &DefaultMessageTable(), &DefaultQuestionBox(),       &DefaultToolkit(),
    };
    return services;
}

}  // namespace torvane::platform
