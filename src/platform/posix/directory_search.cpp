// Directory search on POSIX. The last component of the name may hold * and ?, matched
// case-sensitively; folders are separated by '/'. There are no hidden or system attributes
// here: a name with a leading dot counts as hidden, and only regular files (after following
// symbolic links) count as ordinary files.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/posix/errno_failure.h"
#include "platform/posix/utf8.h"
#include "platform/posix/wildcard_match.h"
#include "platform/services.h"
#include "platform/unique_any.h"

namespace torvane::platform {

namespace {

using UniqueDir = UniqueAny<ClosedBy<DIR*, ::closedir>>;

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A folder that is missing, or a part of the path that is no folder, means no file.
bool MeansNoFile(int error) { return error == ENOENT || error == ENOTDIR; }

class PosixDirectorySearch final : public DirectorySearch {
public:
    std::u16string FindFirstFile(const std::u16string& pattern) override {
        RefuseBadFileName(pattern);
        std::string path = posix::ToUtf8(pattern);
        size_t slash = path.rfind('/');
        std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
        std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
        std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        std::u32string wanted = posix::CodePointsOf(std::string_view(last));
        if (wanted.empty() || wanted.front() == U'.') return {};

        if (!posix::HasWildcard(wanted)) {
            // No folder listing needed; a name too long for the system is a failure.
            struct stat st;
            if (::stat(path.c_str(), &st) != 0) {
                if (MeansNoFile(errno)) return {};
                throw posix::FailureFromErrno(errno);
            }
            return S_ISREG(st.st_mode) ? posix::FromUtf8(last) : std::u16string();
        }

        UniqueDir dir(::opendir(folder.c_str()));
        if (!dir) {
            if (MeansNoFile(errno)) return {};
            throw posix::FailureFromErrno(errno);
        }
        while (true) {
            errno = 0;
            dirent* entry = ::readdir(dir.Get());
            if (!entry) {
                if (errno != 0) throw posix::FailureFromErrno(errno);
                return {};
            }
            std::string_view name(entry->d_name);
            if (name.empty() || name.front() == '.') continue;
            if (!posix::WildcardMatch(wanted, posix::CodePointsOf(name))) continue;
            if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
            if (IsRegularFile(prefix + std::string(name))) return posix::FromUtf8(name);
        }
    }
};

}  // namespace

DirectorySearch& DefaultDirectorySearch() {
    static PosixDirectorySearch search;
    return search;
}

}  // namespace torvane::platform
