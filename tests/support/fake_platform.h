// The platform of the tests: every service is a fake of its own here, and a test puts another
// object in a service's place by name (platform.clock = my_clock). No service is ever missing.
#pragma once
#include "fakes.h"
#include "platform/file_number_pool.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/services.h"

namespace torvane::testing {

// One service of the fake platform: refers to an object, never to none.
template <class Service>
class Slot {
public:
    explicit Slot(Service& service) : service_(&service) {}
    Slot& operator=(Service& service) {
        service_ = &service;
        return *this;
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Service& get() const { return *service_; }
    Service* operator->() const { return service_; }

private:
    Service* service_;
};

class FakePlatform {
public:
    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // The fakes the platform starts with.
    MemoryFileSystem memory;
    platform::FileNumberPool memory_files{memory};
    MemoryDirectorySearch memory_directories{memory};
    FixedClock fixed_clock;
    FixedAppInfo fixed_app_info;
    TableDescriptions table_descriptions;
    FakePendingError fake_pending_error;
    InlineMessages inline_messages;
    ScriptedQuestionBox scripted_questions;
    platform::HeadlessToolkit headless_toolkit;

    // The services in use.
    Slot<platform::TextFiles> files{memory_files};
    Slot<platform::DirectorySearch> directories{memory_directories};
    Slot<platform::Clock> clock{fixed_clock};
    Slot<platform::AppInfoSource> app_info{fixed_app_info};
    Slot<platform::ErrorDescriptions> error_descriptions{table_descriptions};
    Slot<platform::PendingError> pending_error{fake_pending_error};
    Slot<platform::MessageTable> messages{inline_messages};
    Slot<platform::QuestionBox> questions{scripted_questions};
    Slot<platform::Toolkit> toolkit{headless_toolkit};

    // Every service back to the one the library was built for (real files, clock, windows...),
    // for tests of the real platform that replace only a few.
    void UseDefaults() {
        files = platform::DefaultTextFiles();
        directories = platform::DefaultDirectorySearch();
        clock = platform::DefaultClock();
        app_info = platform::DefaultAppInfo();
        error_descriptions = platform::DefaultErrorDescriptions();
        pending_error = platform::DefaultPendingError();
        messages = platform::DefaultMessageTable();
        questions = platform::DefaultQuestionBox();
        toolkit = platform::DefaultToolkit();
    }

    // The platform the library's classes take.
    operator platform::Services&() { return view_; }

private:
    class View final : public platform::Services {
    public:
        explicit View(FakePlatform& fake) : fake_(fake) {}
        platform::TextFiles& files() override { return fake_.files.get(); }
        platform::DirectorySearch& directories() override { return fake_.directories.get(); }
        platform::Clock& clock() override { return fake_.clock.get(); }
        platform::AppInfoSource& app_info() override { return fake_.app_info.get(); }
        platform::ErrorDescriptions& error_descriptions() override { return fake_.error_descriptions.get(); }
        platform::PendingError& pending_error() override { return fake_.pending_error.get(); }
        platform::MessageTable& messages() override { return fake_.messages.get(); }
        platform::QuestionBox& questions() override { return fake_.questions.get(); }
        platform::Toolkit& toolkit() override { return fake_.toolkit.get(); }

    private:
        FakePlatform& fake_;
    };
    View view_{*this};
};

}  // namespace torvane::testing
