#include "platform/services.h"

namespace torvane::platform {

namespace {

class BuiltServices final : public Services {
public:
    TextFiles& files() override { return DefaultTextFiles(); }
    DirectorySearch& directories() override { return DefaultDirectorySearch(); }
    Clock& clock() override { return DefaultClock(); }
    AppInfoSource& app_info() override { return DefaultAppInfo(); }
    ErrorDescriptions& error_descriptions() override { return DefaultErrorDescriptions(); }
    PendingError& pending_error() override { return DefaultPendingError(); }
    MessageTable& messages() override { return DefaultMessageTable(); }
    QuestionBox& questions() override { return DefaultQuestionBox(); }
    Toolkit& toolkit() override { return DefaultToolkit(); }
};

}  // namespace

Services& DefaultServices() {
    static BuiltServices services;
    return services;
}

}  // namespace torvane::platform
