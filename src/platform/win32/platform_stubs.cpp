// Services not built yet on this platform; each moves to a file of its own when written.
#include "common/failure.h"
#include "platform/services.h"

namespace torvane::platform {
namespace {
[[noreturn]] void Missing() { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace
TextFiles& DefaultTextFiles() { Missing(); }
DirectorySearch& DefaultDirectorySearch() { Missing(); }
Clock& DefaultClock() { Missing(); }
AppInfoSource& DefaultAppInfo() { Missing(); }
ErrorDescriptions& DefaultErrorDescriptions() { Missing(); }
PendingError& DefaultPendingError() { Missing(); }
MessageTable& DefaultMessageTable() { Missing(); }
}  // namespace torvane::platform
