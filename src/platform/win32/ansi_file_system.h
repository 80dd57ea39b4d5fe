// Text files on Windows: one unbuffered WriteFile per line, text in the system ANSI code page.
#pragma once
#include <windows.h>

#include "platform/text_files.h"
#include "platform/win32/owners.h"

namespace torvane::platform::win32 {

// An open disk file. Others may read and write it meanwhile; child processes do not inherit it.
class Win32File final : public RawFile {
public:
    explicit Win32File(UniqueFileHandle handle) : handle_(std::move(handle)) {}
    void Write(std::string_view bytes) override;  // at the end of the file; throws Failure
    FileIdentity Identity() override;
    uint64_t Size() override;
    HANDLE handle() const { return handle_.Get(); }

private:
    UniqueFileHandle handle_;
};

class AnsiFileSystem final : public RawFileSystem {
public:
    // Output truncates or creates; Append creates or keeps. Read-only files, and files that turn
    // out to be no disk file (a device, a pipe), are refused.
    std::unique_ptr<RawFile> Open(const std::u16string& path, OpenMode mode) override;
    // Characters the code page lacks become a best-fit look-alike or its default character.
    void Encode(std::u16string_view text, std::string& out) override;
    bool KeepsAscii() const noexcept override { return true; }  // every ANSI code page does
};

}  // namespace torvane::platform::win32
