// The platform services the library's classes run on. Tests pass their own.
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

struct Services {
    TextFiles* files = nullptr;
    DirectorySearch* directories = nullptr;
    Clock* clock = nullptr;
    AppInfoSource* app_info = nullptr;
    ErrorDescriptions* error_descriptions = nullptr;
    PendingError* pending_error = nullptr;
    MessageTable* messages = nullptr;
    QuestionBox* questions = nullptr;
    ui::Toolkit* toolkit = nullptr;
};

// The services of the platform the library was built for, one set per process.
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
ui::Toolkit& DefaultToolkit();

}  // namespace torvane::platform
