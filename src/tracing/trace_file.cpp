#include "tracing/trace_file.h"

#include "common/failure.h"
#include "common/failure_forms.h"
#include "platform/file_names.h"

namespace torvane::tracing {

namespace {

bool HasWildcard(std::u16string_view name) { return name.find_first_of(u"*?") != std::u16string_view::npos; }

}  // namespace

bool TraceFileExists(platform::DirectorySearch& directories, const std::u16string& name) {
    auto found = directories.FindFirstFile(name);
    if (found.empty()) return false;
    // A plain name matches only itself (the platform decides about case and short names);
    // with wildcards the search could report some other file, which must not count.
    using platform::LastPathComponent;
    return !HasWildcard(LastPathComponent(name)) || LastPathComponent(found) == LastPathComponent(name);
}

platform::OpenMode AskOpenMode(platform::Services& services, const std::u16string& name) {
    if (!TraceFileExists(services.directories(), name)) return platform::OpenMode::Output;
    auto answer = services.questions().Ask(kOverwriteText, kOverwriteTitle, kOverwriteFlags);
    return answer == platform::Answer::Yes ? platform::OpenMode::Output : platform::OpenMode::Append;
}

int OpenTraceFile(platform::Services& services, const std::u16string& name, platform::OpenMode mode) noexcept {
    int number = 0;
    const bool written = Absorb([&] {
        number = services.files().Open(name, mode);
        auto& clock = services.clock();
        services.files().WriteLine(number, kHeaderRule);
        services.files().WriteLine(number,
                                   services.app_info().Get().module_name + u" - " + clock.GeneralDateText(clock.Now()));
        services.files().WriteLine(number, kHeaderRule);
    });
    if (written) return number;
    // A file whose header could not be written is not kept.
    if (number != 0) Absorb([&] { services.files().Close(number); });
    return 0;
}

}  // namespace torvane::tracing
