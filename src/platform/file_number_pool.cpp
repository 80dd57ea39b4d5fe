#include "platform/file_number_pool.h"

#include <algorithm>
#include <limits>

#include "common/failure.h"
#include "common/failure_forms.h"
#include "platform/ascii_prefix.h"

namespace torvane::platform {

namespace {
// What ends a fragment whose last byte is `last`; nothing when it already ends with a line end.
std::string_view LineEndOwedAfter(char last) {
    if (last == '\n') return {};
    return last == '\r' ? std::string_view("\n") : std::string_view("\r\n");
}

// Looking a file's length up can fail; the fragment is then taken to be still at the end.
std::optional<uint64_t> SizeOf(RawFile& file) noexcept {
    std::optional<uint64_t> size;
    Absorb([&] { size = file.Size(); });
    return size;
}
}  // namespace

int FileNumberPool::Open(const std::u16string& path, OpenMode mode) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxFiles; ++i) {
        Slot& slot = slots_[i];
        if (!slot.file) {
            slot.file = fs_.Open(path, mode);  // throws on failure, slot stays free
            try {
                slot.identity = slot.file->Identity();
            } catch (const Failure&) {
                // An identity of its own: a cut line of this number is still ended by its next line.
                slot.identity = {std::numeric_limits<uint64_t>::max(), ++unknown_identities_, {}};
            }
            slot.open.store(true, std::memory_order_release);
            return i + 1;
        }
    }
    throw Failure(RuntimeError::TooManyFiles);
}

FileNumberPool::Slot& FileNumberPool::Find(int number) {
    if (number < 1 || number > kMaxFiles || !slots_[number - 1].open.load(std::memory_order_acquire))
        throw Failure(RuntimeError::BadFileNameOrNumber);
    return slots_[number - 1];
}

std::optional<FileNumberPool::Unended> FileNumberPool::TakeUnended(const FileIdentity& identity) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(unended_.begin(), unended_.end(), [&](const Unended& u) { return u.identity == identity; });
    if (it == unended_.end()) return std::nullopt;
    Unended taken = *it;
    unended_.erase(it);
    any_unended_.store(!unended_.empty(), std::memory_order_release);
    return taken;
}

void FileNumberPool::NoteCut(Slot& slot, std::string_view written) {
    const std::string_view owed = LineEndOwedAfter(written.back());
    if (owed.empty()) return;
    const std::optional<uint64_t> end = SizeOf(*slot.file);
    std::lock_guard lock(mutex_);
    std::erase_if(unended_, [&](const Unended& u) { return u.identity == slot.identity; });
    if (unended_.size() >= kMaxFiles) unended_.erase(unended_.begin());  // the oldest is forgotten
    unended_.push_back({slot.identity, end, owed});
    any_unended_.store(true, std::memory_order_release);
}

void FileNumberPool::Put(Slot& slot, std::string_view bytes, bool settle, bool continues) {
    if (settle) return PutSettled(slot, bytes, continues);
    if (bytes.empty()) return;
    try {
        slot.file->Write(bytes);
    } catch (const PartialWrite& partial) {
        Cut(slot, bytes, 0, partial);
    }
}

void FileNumberPool::PutSettled(Slot& slot, std::string_view bytes, bool continues) {
    std::optional<Unended> unended = TakeUnended(slot.identity);
    if (unended && unended->end && SizeOf(*slot.file) != unended->end) {
        // The file changed after the fragment (another program wrote to it or cut it): the
        // fragment is no longer at its end, and the rest of its line has no place to go.
        unended.reset();
        if (continues) throw Failure(RuntimeError::PathFileAccessError);
    }
    std::optional<std::string> joined;  // made only when a line end goes first
    std::string_view data = bytes;
    if (unended && !continues) {
        joined.emplace();
        joined->reserve(unended->owed.size() + bytes.size());
        joined->append(unended->owed).append(bytes);
        data = *joined;
    }
    if (data.empty()) return;
    try {
        slot.file->Write(data);
        return;
    } catch (const PartialWrite& partial) {
        if (std::min(partial.written(), data.size()) == 0 && unended) Restore(*unended);
        Cut(slot, data, data.size() - bytes.size(), partial);
    } catch (const Failure&) {
        if (unended) Restore(*unended);  // nothing went out: the fragment is still owed its end
        throw;
    }
}

void FileNumberPool::Cut(Slot& slot, std::string_view data, size_t owed, const PartialWrite& partial) {
    const size_t reached = std::min(partial.written(), data.size());
    if (reached == 0) throw Failure(partial);
    NoteCut(slot, data.substr(0, reached));
    if (reached <= owed) throw Failure(partial);  // none of the caller's bytes went out
    throw PartialWrite(partial, reached - owed);
}

void FileNumberPool::Restore(const Unended& unended) {
    std::lock_guard lock(mutex_);
    unended_.push_back(unended);
    any_unended_.store(true, std::memory_order_release);
}

void FileNumberPool::WriteLine(int number, std::u16string_view text) { WriteLine(number, {}, text); }

void FileNumberPool::WriteLine(int number, std::u16string_view prefix, std::u16string_view text) {
    Slot& slot = Find(number);
    const bool settle = any_unended_.load(std::memory_order_acquire);
    // After an unusually long line the buffer is given back, so that it is not held until closing.
    struct Trim {
        std::string& line;
        ~Trim() {
            if (line.capacity() > kKeptBufferBytes)
                std::string().swap(line);  // a move assignment would keep the allocation
        }
    } trim{slot.line};
    std::string& line = slot.line;
    if (keeps_ascii_) {
        // A line of ASCII, the usual trace line, is narrowed straight into the buffer.
        const size_t whole = prefix.size() + text.size() + 2;
        line.resize(whole);  // fills bytes only past the length of the buffer's last line
        char* to = line.data();
        size_t done = NarrowAsciiPrefix(prefix, to);
        if (done == prefix.size()) done += NarrowAsciiPrefix(text, to + done);
        if (done == whole - 2) {
            to[done] = '\r';
            to[done + 1] = '\n';
            Put(slot, line, settle);
            return;
        }
    }
    line.clear();
    if (!prefix.empty()) fs_.Encode(prefix, line);
    fs_.Encode(text, line);
    line.append("\r\n");
    Put(slot, line, settle);
}

size_t FileNumberPool::WriteLines(int number, std::span<const std::u16string> lines) {
    Slot* slot = &Find(number);
    const bool settle = any_unended_.load(std::memory_order_acquire);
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

    size_t reached = 0;  // bytes of the block that reached the file before its write failed
    try {
        Put(*slot, block, settle);
        return ends.size();
    } catch (const PartialWrite& partial) {
        reached = partial.written();
    } catch (const Failure&) {}
    // The lines wholly before the failure are in the file. The rest go one by one, the line
    // the failure hit from its first missing byte on: a line is lost only when its own write
    // fails, as it would be when every line is written by itself. A line that stays cut short
    // is ended by the next write.
    size_t written = 0, next = 0;
    while (next < ends.size() && ends[next] <= reached) ++written, ++next;
    size_t from = reached;
    for (; next < ends.size(); ++next) {
        const bool continues = from != (next == 0 ? 0 : ends[next - 1]);
        try {
            Put(*slot, std::string_view(block).substr(from, ends[next] - from), true, continues);
            ++written;
        } catch (const Failure&) {}
        from = ends[next];
    }
    return written;
}

void FileNumberPool::Close(int number) {
    Slot* slot = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (number < 1 || number > kMaxFiles || !slots_[number - 1].file) return;
        slots_[number - 1].open.store(false, std::memory_order_release);  // no new line starts
        slot = &slots_[number - 1];
        if (unended_.empty()) slot = nullptr;
    }
    // A fragment left by a cut line is ended now, for the programs that read or write the file
    // next; should the disk still be full, the pool's next opening of the file ends it.
    if (slot) Absorb([&] { Put(*slot, {}, true); });
    std::unique_ptr<RawFile> closing;
    {
        std::lock_guard lock(mutex_);
        closing = std::move(slots_[number - 1].file);
        std::string().swap(slots_[number - 1].line);
    }
}

size_t FileNumberPool::BufferBytes(int number) const {
    std::lock_guard lock(mutex_);
    if (number < 1 || number > kMaxFiles) return 0;
    return slots_[number - 1].line.capacity();
}

int FileNumberPool::OpenCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& s : slots_) n += s.file != nullptr;
    return n;
}

}  // namespace torvane::platform
