#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_names.h"
#include "platform/file_number_pool.h"
#include "platform/posix/errno_failure.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/utf8.h"
#include "platform/services.h"

namespace torvane::platform {

namespace posix {

namespace {
class Descriptor final : public RawFile {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() override { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    void Write(std::string_view bytes) override {
        size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Failure failure = FailureFromErrno(n < 0 ? errno : ENOSPC);
                if (written > 0) throw PartialWrite(failure, written);
                throw failure;
            }
            written += static_cast<size_t>(n);
        }
    }

    FileIdentity Identity() override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) throw FailureFromErrno(errno);
        return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), {}};  // unique on its own
    }

    uint64_t Size() override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) throw FailureFromErrno(errno);
        return static_cast<uint64_t>(st.st_size);
    }

private:
    int fd_;
};
}  // namespace

std::unique_ptr<RawFile> PosixFileSystem::Open(const std::u16string& path, OpenMode mode) {
    RefuseBadFileName(path);
    std::string name = ToUtf8(path);
    // A dot file is this platform's hidden file: like a hidden file on Windows, it is appended
    // to but not replaced, since a search for ordinary files does not see it.
    if (mode == OpenMode::Output) {
        const size_t slash = name.rfind('/');
        struct stat st;
        if (name.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") == 0 && ::stat(name.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            throw FailureFromErrno(EACCES);
    }
    // Without O_NONBLOCK, opening a named pipe that nobody reads would wait for a reader forever.
    // O_APPEND in both modes: every write lands at the end, wherever other writers or a
    // truncation have put it. Output truncates only once the file has passed the checks below.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_APPEND;
    int fd;
    do fd = ::open(name.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) throw FailureFromErrno(errno);
    auto file = std::make_unique<Descriptor>(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) throw FailureFromErrno(errno);
    // Only regular files are text files of ours: a named pipe or a device under the name is
    // refused like a file that cannot be opened.
    if (!S_ISREG(st.st_mode)) throw FailureFromErrno(EACCES);
    // A file without any write permission bit is this platform's read-only file. The system lets
    // root write it all the same; it is refused here for every user, as Windows refuses a
    // read-only file to every program. A file someone may write is left to the system's check.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FailureFromErrno(EACCES);
    if (mode == OpenMode::Output) {
        int truncated;
        do truncated = ::ftruncate(fd, 0);
        while (truncated != 0 && errno == EINTR);
        if (truncated != 0) throw FailureFromErrno(errno);
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) throw FailureFromErrno(errno);
    return file;
}

void PosixFileSystem::Encode(std::u16string_view text, std::string& out) { AppendUtf8(text, out); }

}  // namespace posix

TextFiles& DefaultTextFiles() {
    static posix::PosixFileSystem file_system;
    static FileNumberPool pool(file_system);
    return pool;
}

}  // namespace torvane::platform
