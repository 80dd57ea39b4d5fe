#include "platform/file_number_pool.h"

#include <vector>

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

size_t FileNumberPool::WriteLines(int number, std::span<const std::u16string> lines) {
    Slot* slot;
    {
        std::lock_guard lock(mutex_);
        slot = &Find(number);
    }
    // One block of all lines that can be encoded; ends[i] is where the i-th of them ends.
    std::string block;
    std::vector<size_t> ends;
    ends.reserve(lines.size());
    for (const std::u16string& line : lines) {
        const size_t start = block.size();
        try {
            fs_.Encode(line, block);
            block.append("\r\n");
            ends.push_back(block.size());
        } catch (const Failure&) {
            block.resize(start);  // this line is left out
        }
    }
    if (block.empty()) return 0;

    size_t reached = 0;  // bytes that reached the file before the block write failed
    try {
        slot->file->Write(block);
        return ends.size();
    } catch (const PartialWrite& partial) {
        reached = partial.written();
    } catch (const Failure&) {
    }
    // The lines wholly before the failure are in the file. The rest go one by one, the line
    // the failure hit from its first missing byte on: a line is lost only when its own write
    // fails, as it would be when every line is written by itself.
    size_t written = 0, next = 0;
    while (next < ends.size() && ends[next] <= reached) ++written, ++next;
    size_t from = reached;
    for (; next < ends.size(); ++next) {
        try {
            slot->file->Write(std::string_view(block).substr(from, ends[next] - from));
            ++written;
        } catch (const Failure&) {
        }
        from = ends[next];
    }
    return written;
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
