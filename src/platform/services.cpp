#include "platform/services.h"

namespace torvane::platform {

namespace {

class BuiltPlatform final : public Platform {
public:
    TextFiles& files() override { return DefaultTextFiles(); }
    DirectorySearch& directories() override { return DefaultDirectorySearch(); }
    Clock& clock() override { return DefaultClock(); }
    AppInfoSource& app_info() override { return DefaultAppInfo(); }
    ErrorDescriptions& error_descriptions() override { return DefaultErrorDescriptions(); }
    PendingError& pending_error() override { return DefaultPendingError(); }
    MessageTable& messages() override { return DefaultMessageTable(); }
    QuestionBox& questions() override { return DefaultQuestionBox(); }
    ui::Toolkit& toolkit() override { return DefaultToolkit(); }
};

}  // namespace

Platform& DefaultPlatform() {
    static BuiltPlatform platform;
    return platform;
}

}  // namespace torvane::platform
