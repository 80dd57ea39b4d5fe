// Small fakes of the platform services.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/failure.h"
#include "platform/error_descriptions.h"
#include "platform/message_table.h"
#include "platform/services.h"

namespace torvane::testing {

class FixedClock final : public platform::Clock {
public:
    platform::LocalDateTime now{2024, 6, 3, 9, 41, 7};
    std::u16string text = u"6/3/2024 9:41:07 AM";
    int calls = 0;
    platform::LocalDateTime Now() override {
        ++calls;
        return now;
    }
    std::u16string GeneralDateText(const platform::LocalDateTime&) override { return text; }
};

class FixedAppInfo final : public platform::AppInfoSource {
public:
    platform::AppInfo info{u"Torvane", u"Torvane", u"C:\\Apps\\Orders", u"Torvane"};
    const platform::AppInfo& Get() override { return info; }
};

// Descriptions from a small table; numbers in `failing` cannot be described.
class TableDescriptions final : public platform::ErrorDescriptions {
public:
    std::map<int32_t, std::u16string> texts{{0, u""},
                                            {11, u"Division by zero"},
                                            {53, u"File not found"},
                                            {-2147220892, u"Application-defined or object-defined error"}};
    std::set<int32_t> failing;
    std::u16string Describe(int32_t number) override {
        if (failing.count(number)) throw Failure(RuntimeError::InvalidProcedureCall);
        auto it = texts.find(number);
        return it != texts.end() ? it->second : u"Unknown error";
    }
};

// The library's texts, without a string-table resource in the program.
class InlineMessages final : public platform::MessageTable {
public:
    std::optional<std::u16string> Load(int16_t id) override {
        static const std::map<int16_t, std::u16string> texts{
#define MESSAGE(id, text) {id, u"" text},
#include "common/message_texts.inc"
#undef MESSAGE
        };
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

class FakePendingError final : public platform::PendingError {
public:
    int32_t number = 0;
    std::u16string description;
    platform::PendingErrorSnapshot Save() override { return {number, description, nullptr}; }
    void Restore(const platform::PendingErrorSnapshot& s) override {
        number = s.number;
        description = s.description;
    }
    void Set(int32_t n, const std::u16string& d) override {
        number = n;
        description = d;
    }
};

// Files kept in memory. A file's bytes are its whole content; writes can be made to fail.
class MemoryFileSystem final : public platform::RawFileSystem {
public:
    std::map<std::u16string, std::string> files;
    std::function<bool(const std::u16string& path)> fail_open;  // true: Open throws
    std::function<bool(const std::string& bytes)> fail_write;   // true: this Write throws
    // A value n: the first n bytes of this Write reach the file, then it fails (disk full).
    std::function<std::optional<size_t>(const std::string& bytes)> cut_write;
    std::function<bool(std::u16string_view text)> fail_encode;  // true: Encode throws
    std::optional<size_t> space;  // bytes the volume still takes; a write beyond them is cut
    int writes = 0;

    std::unique_ptr<platform::RawFile> Open(const std::u16string& path, platform::OpenMode mode) override {
        if (path.empty() || (fail_open && fail_open(path))) throw Failure(RuntimeError::PathFileAccessError);
        auto& content = files[path];
        if (mode == platform::OpenMode::Output) content.clear();
        return std::make_unique<File>(*this, path);
    }
    void Encode(std::u16string_view text, std::string& out) override {
        if (fail_encode && fail_encode(text)) throw Failure(RuntimeError::InvalidProcedureCall);
        for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }

private:
    struct File final : platform::RawFile {
        File(MemoryFileSystem& fs, std::u16string path) : fs(fs), path(std::move(path)) {}
        void Write(std::string_view bytes) override {
            ++fs.writes;
            if (fs.fail_write && fs.fail_write(std::string(bytes))) throw Failure(RuntimeError::DiskFull);
            if (auto cut = fs.cut_write ? fs.cut_write(std::string(bytes)) : std::nullopt) {
                const size_t n = std::min(*cut, bytes.size());
                fs.files[path].append(bytes.substr(0, n));
                throw platform::PartialWrite(Failure(RuntimeError::DiskFull), n);
            }
            if (fs.space && *fs.space < bytes.size()) {
                const size_t n = *fs.space;
                *fs.space = 0;
                fs.files[path].append(bytes.substr(0, n));
                if (n == 0) throw Failure(RuntimeError::DiskFull);
                throw platform::PartialWrite(Failure(RuntimeError::DiskFull), n);
            }
            if (fs.space) *fs.space -= bytes.size();
            fs.files[path].append(bytes);
        }
        // One volume and index for all, as for drives that are links under Wine: the path alone
        // tells the files apart.
        platform::FileIdentity Identity() override { return {1, 0, path}; }
        uint64_t Size() override { return fs.files[path].size(); }
        MemoryFileSystem& fs;
        std::u16string path;
    };
};

// Directory search over a MemoryFileSystem's files: exact names, or * and ? in the whole name.
class MemoryDirectorySearch final : public platform::DirectorySearch {
public:
    explicit MemoryDirectorySearch(MemoryFileSystem& fs) : fs_(fs) {}
    std::set<std::u16string> hidden;  // present but not ordinary (hidden, system, directory)
    bool fail = false;                // true: the search itself fails
    int calls = 0;

    std::u16string FindFirstFile(const std::u16string& pattern) override {
        ++calls;
        if (fail) throw Failure(RuntimeError::BadFileNameOrNumber);
        for (const auto& [name, bytes] : fs_.files)
            if (!hidden.count(name) && Match(pattern, name)) return name;
        return {};
    }

private:
    static bool Match(std::u16string_view p, std::u16string_view s) {
        if (p.empty()) return s.empty();
        if (p[0] == u'*') return Match(p.substr(1), s) || (!s.empty() && Match(p, s.substr(1)));
        return !s.empty() && (p[0] == u'?' || p[0] == s[0]) && Match(p.substr(1), s.substr(1));
    }
    MemoryFileSystem& fs_;
};

// A question box that answers from a script (Yes once the script is used up) and records
// every question.
class ScriptedQuestionBox final : public platform::QuestionBox {
public:
    struct Question {
        std::u16string text, title;
        unsigned flags;
    };
    std::deque<platform::Answer> answers;
    std::vector<Question> asked;
    bool fail = false;             // true: the box cannot be shown
    std::function<void()> on_ask;  // runs while the question is open

    platform::Answer Ask(const std::u16string& text, const std::u16string& title, unsigned flags) override {
        asked.push_back({text, title, flags});
        if (on_ask) on_ask();
        if (fail) throw Failure(LibraryFailure::QuestionBoxNotShown);
        if (answers.empty()) return platform::Answer::Yes;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace torvane::testing
