// Sequential text files under file numbers 1..255, one pool per process.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace torvane::platform {

enum class OpenMode { Output, Append };  // Output truncates or creates; Append keeps content.

// One open file as the operating system holds it. Write hands bytes to the OS at once.
class RawFile {
public:
    virtual ~RawFile() = default;
    virtual void Write(std::string_view bytes) = 0;  // throws Failure
};

// Opens files and encodes text for them (ANSI code page on Windows, UTF-8 on POSIX).
class RawFileSystem {
public:
    virtual ~RawFileSystem() = default;
    virtual std::unique_ptr<RawFile> Open(const std::u16string& path, OpenMode mode) = 0;  // throws Failure
    virtual void Encode(std::u16string_view text, std::string& out) = 0;  // appends to out
};

// The file-number layer: a number from 1 to 255 per open file, 0 meaning none.
class TextFiles {
public:
    virtual ~TextFiles() = default;
    virtual int Open(const std::u16string& path, OpenMode mode) = 0;  // throws Failure
    virtual void WriteLine(int number, std::u16string_view text) = 0;  // text + CR LF; throws
    virtual void Close(int number) = 0;  // unknown numbers are ignored
};

}  // namespace torvane::platform
