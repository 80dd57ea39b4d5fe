#include "platform/file_number_pool.h"

#include "common/failure.h"

namespace torvane::platform {

namespace {
// The numbers a BASIC run time raises for these two cases.
constexpr int32_t kBadFileNameOrNumber = 52;
constexpr int32_t kTooManyFiles = 67;
}  // namespace

int FileNumberPool::Open(const std::u16string& path, OpenMode mode) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxFiles; ++i) {
        if (!slots_[i].file) {
            slots_[i].file = fs_.Open(path, mode);  // throws on failure, slot stays free
            return i + 1;
        }
    }
    throw Failure(kTooManyFiles, u"Too many files");
}

FileNumberPool::Slot& FileNumberPool::Find(int number) {
    if (number < 1 || number > kMaxFiles || !slots_[number - 1].file)
        throw Failure(kBadFileNameOrNumber, u"Bad file name or number");
    return slots_[number - 1];
}

void FileNumberPool::WriteLine(int number, std::u16string_view text) {
    Slot* slot;
    {
        std::lock_guard lock(mutex_);
        slot = &Find(number);
    }
    slot->line.clear();
    fs_.Encode(text, slot->line);
    slot->line.append("\r\n");
    slot->file->Write(slot->line);
}

void FileNumberPool::Close(int number) {
    std::unique_ptr<RawFile> closing;
    {
        std::lock_guard lock(mutex_);
        if (number < 1 || number > kMaxFiles) return;
        closing = std::move(slots_[number - 1].file);
        slots_[number - 1].line = std::string();
    }
}

int FileNumberPool::OpenCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& s : slots_) n += s.file != nullptr;
    return n;
}

}  // namespace torvane::platform
