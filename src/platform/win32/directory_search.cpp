// Directory search on Windows: the first entry that is neither a folder nor a hidden or
// system file. A missing file or folder means "no file"; every other failure is reported.
// Devices (NUL, COM1, ...) are no files, though the system lists them as if they were, and
// only * and ? are wildcards: the system would take < > and " for wildcards of its own, and
// no file name can hold them.
#include <windows.h>

#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/services.h"
#include "platform/win32/device_names.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_failure.h"

namespace torvane::platform {

namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool MeansNoFile(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES || error == ERROR_PATH_NOT_FOUND;
}

class FindFileSearch final : public DirectorySearch {
public:
    std::u16string FindFirstFile(const std::u16string& pattern) override {
        RefuseBadFileName(pattern);
        if (pattern.find_first_of(u"<>\"") != std::u16string::npos || win32::NamesDevice(pattern)) return {};
        // A drive without a medium must fail here, not ask the user to insert one.
        win32::ScopedThreadErrorMode quiet(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        WIN32_FIND_DATAW data;
        win32::UniqueFindHandle find(::FindFirstFileW(win32::W(pattern), &data));
        if (!find) return NoFileOrThrow(::GetLastError());
        do {
            if (!(data.dwFileAttributes & kNotOrdinary)) return win32::U(data.cFileName);
        } while (::FindNextFileW(find.Get(), &data));
        return NoFileOrThrow(::GetLastError());
    }

private:
    static std::u16string NoFileOrThrow(DWORD error) {
        if (MeansNoFile(error)) return {};
        throw win32::FailureFromWin32(error);
    }
};

}  // namespace

DirectorySearch& DefaultDirectorySearch() {
    static FindFileSearch search;
    return search;
}

}  // namespace torvane::platform
