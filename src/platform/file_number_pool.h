// TextFiles over a RawFileSystem: numbers 1..255, one OS write per line or per block of lines.
#pragma once
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/mutex.h"
#include "platform/text_files.h"

namespace torvane::platform {

class FileNumberPool final : public TextFiles {
public:
    static constexpr int kMaxFiles = 255;

    explicit FileNumberPool(RawFileSystem& fs) : fs_(fs), keeps_ascii_(fs.KeepsAscii()) {}

    int Open(const std::u16string& path, OpenMode mode) override;
    void WriteLine(int number, std::u16string_view text) override;
    void WriteLine(int number, std::u16string_view prefix, std::u16string_view text) override;
    size_t WriteLines(int number, std::span<const std::u16string> lines) override;
    void Close(int number) override;

    int OpenCount() const;
    size_t BufferBytes(int number) const;  // what the number's reused line buffer holds now

    // A line buffer grown beyond this by a long line is given back after the write.
    static constexpr size_t kKeptBufferBytes = 64 * 1024;

private:
    struct Slot {
        std::unique_ptr<RawFile> file;
        FileIdentity identity;
        std::string line;               // reused encoding buffer
        std::atomic<bool> open{false};  // set once file and identity are in place
    };

    // A file whose last line was cut short: the line end it is owed, and its length right after
    // the fragment (unknown when it could not be read). Kept past Close, so that the next opening
    // of the file ends the fragment before its first line.
    struct Unended {
        FileIdentity identity;
        std::optional<uint64_t> end;
        std::string_view owed;
    };

    Slot& Find(int number);  // takes no lock
    // Hands `bytes` to the slot's file. With `settle`, a line end owed to the file goes out
    // first, in the same write; `continues` marks the rest of a line the disk cut short, which
    // is written only right after its own fragment. Rethrows a PartialWrite counted in `bytes`.
    // Inline in WriteLine (defined beside it): the plain write is every line's last step.
    inline void Put(Slot& slot, std::string_view bytes, bool settle, bool continues = false);
    void PutSettled(Slot& slot, std::string_view bytes, bool continues);  // Put with `settle`
    // After a write of `data` (`owed` bytes of line end first) that `partial` cut short: notes
    // the fragment and throws what Put throws.
    [[noreturn]] void Cut(Slot& slot, std::string_view data, size_t owed, const PartialWrite& partial);
    std::optional<Unended> TakeUnended(const FileIdentity& identity);
    void NoteCut(Slot& slot, std::string_view written);  // `written`: the bytes that went out
    void Restore(const Unended& unended);

    RawFileSystem& fs_;
    const bool keeps_ascii_;
    // Guards opening and closing and the unended files; lines are written without it.
    mutable Mutex mutex_;
    std::array<Slot, kMaxFiles> slots_{};
    std::vector<Unended> unended_;
    std::atomic<bool> any_unended_{false};  // !unended_.empty(), read without the lock
    uint64_t unknown_identities_ = 0;
};

}  // namespace torvane::platform
