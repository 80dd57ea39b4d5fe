// Sequential text files under file numbers 1..255, one pool per process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/failure.h"

namespace torvane::platform {

enum class OpenMode { Output, Append };  // Output truncates or creates; Append keeps content.

// A write that failed after the first `written` bytes had reached the file.
class PartialWrite : public Failure {
public:
    PartialWrite(const Failure& cause, size_t written) : Failure(cause), written_(written) {}
    size_t written() const noexcept { return written_; }

private:
    size_t written_;
};

// Which file an open file is: two handles of one file have the same identity, two files never
// do. Where volume and index can repeat across volumes (Wine gives drives that are links volume
// serial 0, and two such volumes may hand out the same indexes), `path` is the file's full final
// path too; it is empty where the pair alone names one file.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    std::u16string path;
    bool operator==(const FileIdentity&) const = default;
};

// One open file as the operating system holds it. Write hands bytes to the OS at once and puts
// them at the file's current end, wherever other writers or a truncation have left that end.
class RawFile {
public:
    virtual ~RawFile() = default;
    // Throws Failure, or PartialWrite when part of the bytes went out before the failure.
    virtual void Write(std::string_view bytes) = 0;
    virtual FileIdentity Identity() = 0;  // throws Failure
    virtual uint64_t Size() = 0;          // the file's length now; throws Failure
};

// Opens files and encodes text for them (ANSI code page on Windows, UTF-8 on POSIX).
class RawFileSystem {
public:
    virtual ~RawFileSystem() = default;
    virtual std::unique_ptr<RawFile> Open(const std::u16string& path, OpenMode mode) = 0;  // throws Failure
    virtual void Encode(std::u16string_view text, std::string& out) = 0;                   // appends to out
    // True when Encode gives every ASCII character as its own byte: a line of ASCII then needs
    // no Encode call.
    virtual bool KeepsAscii() const noexcept { return false; }
};

// The file-number layer: a number from 1 to 255 per open file, 0 meaning none.
class TextFiles {
public:
    virtual ~TextFiles() = default;
    virtual int Open(const std::u16string& path, OpenMode mode) = 0;   // throws Failure
    virtual void WriteLine(int number, std::u16string_view text) = 0;  // text + CR LF; throws
    // prefix + text + CR LF, as one line in one write, without joining the two first; throws.
    virtual void WriteLine(int number, std::u16string_view prefix, std::u16string_view text) = 0;
    // Writes each line + CR LF, in order, all handed to the OS before it returns, in one write
    // when nothing fails. A line that cannot be encoded or written is left out and the later
    // ones are still tried, one write each after a failed write. Returns how many lines reached
    // the file. Throws Failure only for a number that is not open.
    // A line the disk took only in part stays as a fragment that is ended by a line end before
    // the next bytes reach that file through any number, so every later line starts on its own.
    virtual size_t WriteLines(int number, std::span<const std::u16string> lines) = 0;
    virtual void Close(int number) = 0;  // unknown numbers are ignored
};

}  // namespace torvane::platform
