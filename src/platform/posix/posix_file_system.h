// Text files on POSIX: open(2) and write(2), text encoded as UTF-8.
#pragma once
#include "platform/text_files.h"

namespace torvane::platform::posix {

class PosixFileSystem final : public RawFileSystem {
public:
    // Output truncates or creates, Append keeps; both write every line at the end. Only regular
    // files that have a write permission bit are opened. Throws Failure.
    std::unique_ptr<RawFile> Open(const std::u16string& path, OpenMode mode) override;
    void Encode(std::u16string_view text, std::string& out) override;
    bool KeepsAscii() const noexcept override { return true; }  // UTF-8 does
};

}  // namespace torvane::platform::posix
