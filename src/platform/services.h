// The platform services the library's classes run on. Every service is always there: the
// platform hands out references, never nulls. Tests pass a platform of their own.
#pragma once
#include "platform/app_info.h"
#include "platform/clock.h"
#include "platform/directory_search.h"
#include "platform/error_descriptions.h"
#include "platform/message_table.h"
#include "platform/pending_error.h"
#include "platform/question_box.h"
#include "platform/text_files.h"
#include "platform/window.h"

namespace torvane::platform {

class Services {
public:
    virtual ~Services() = default;
    virtual TextFiles& files() = 0;
    virtual DirectorySearch& directories() = 0;
    virtual Clock& clock() = 0;
    virtual AppInfoSource& app_info() = 0;
    virtual ErrorDescriptions& error_descriptions() = 0;
    virtual PendingError& pending_error() = 0;
    virtual MessageTable& messages() = 0;
    virtual QuestionBox& questions() = 0;
    virtual Toolkit& toolkit() = 0;
};

// The platform the library was built for, one per process: the services below.
Services& DefaultServices();

// Each service's default instance, defined next to its implementation.
TextFiles& DefaultTextFiles();
DirectorySearch& DefaultDirectorySearch();
Clock& DefaultClock();
AppInfoSource& DefaultAppInfo();
ErrorDescriptions& DefaultErrorDescriptions();
PendingError& DefaultPendingError();
MessageTable& DefaultMessageTable();
QuestionBox& DefaultQuestionBox();
Toolkit& DefaultToolkit();

}  // namespace torvane::platform
