// TextFiles over a RawFileSystem: numbers 1..255, one OS write per line or per block of lines.
#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "platform/text_files.h"

namespace torvane::platform {

class FileNumberPool final : public TextFiles {
public:
    static constexpr int kMaxFiles = 255;

    explicit FileNumberPool(RawFileSystem& fs) : fs_(fs) {}

    int Open(const std::u16string& path, OpenMode mode) override;
    void WriteLine(int number, std::u16string_view text) override;
    size_t WriteLines(int number, std::span<const std::u16string> lines) override;
    void Close(int number) override;

    int OpenCount() const;

private:
    struct Slot {
        std::unique_ptr<RawFile> file;
        std::string line;  // reused encoding buffer
    };

    Slot& Find(int number);

    RawFileSystem& fs_;
    mutable std::mutex mutex_;  // guards the table, not the writes
    std::array<Slot, kMaxFiles> slots_{};
};

}  // namespace torvane::platform
