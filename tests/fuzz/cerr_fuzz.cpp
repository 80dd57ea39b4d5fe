// CErr over in-memory files: random runs of Log (named callers, no caller, callers whose Name
// fails or changes the pending error), Dump, Filename changes, release and re-creation, with random failures of opens,
// encodings and writes. A model stack says what each dump must append: the header, then the entries numbered count down
// to 1.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "errors/cerr.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "platform/file_number_pool.h"
#include "support/fake_caller.h"
#include "support/fake_platform.h"
#include "support/random.h"

namespace {

using torvane::fuzz::FuzzInput;
using torvane::fuzz::Show;
using torvane::fuzz::ShowBytes;
using torvane::testing::FakeCaller;
using torvane::testing::Random;

constexpr size_t kMaxCount = 32767;
constexpr std::u16string_view kRule = u"----------------------------------------";

struct Entry {
    std::u16string source;
    int32_t code;
};

constexpr char16_t kLetters[] = {u'a', u'B', u'.', u' ', u'm', u'-', u'0', u')', u'\r', u'\n', 0xE9, 0xD800};
char16_t Letter(uint8_t b) { return kLetters[b % std::size(kLetters)]; }

// The fixture's descriptions cannot describe these two numbers.
constexpr int32_t kUndescribable[] = {13, 999};

int32_t PickCode(FuzzInput& in) {
    static const int32_t kCodes[] = {0, -1, 53, 11, INT32_MIN, INT32_MAX, -2147220892, 13, 999, 7};
    const uint8_t b = in.Byte();
    return b < 0xC0 ? kCodes[b % std::size(kCodes)] : in.I32();
}

std::string Encoded(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');  // the fake's encoding
    return out;
}

std::u16string EntryLine(size_t number, const Entry& e, std::u16string_view description) {
    const std::string n = std::to_string(number), c = std::to_string(e.code);
    return u" " + std::u16string(n.begin(), n.end()) + u") " + e.source + u" --" + (e.code >= 0 ? u" " : u"") +
           std::u16string(c.begin(), c.end()) + u" = " + std::u16string(description);
}

// What ends a line cut short after `part`: nothing when it already ends with a line end.
std::string_view LineEndAfter(std::string_view part) {
    if (part.empty() || part.back() == '\n') return {};
    return part.back() == '\r' ? std::string_view("\n") : std::string_view("\r\n");
}

// Whether `appended` is, unit by unit in order, each unit whole except at most `defects` of them,
// of which only a first part (maybe none) is there, ended by a line end so that the next unit
// starts on a line of its own: what is left when that many writes fail or stop part-way, each
// costing at most the line it was writing. Only at the very end may a part lack its line end
// (the disk took nothing more).
bool IsUnitsWithDefects(const std::string& appended, const std::vector<std::string>& units, size_t defects) {
    struct State {
        size_t at, used;
    };
    std::vector<State> reach{{0, 0}}, next;
    std::vector<size_t> stamp(appended.size() + 1, SIZE_MAX), slot(appended.size() + 1);
    for (size_t u = 0; u < units.size(); ++u) {
        next.clear();
        auto add = [&](size_t at, size_t used) {
            if (stamp[at] != u) {
                stamp[at] = u;
                slot[at] = next.size();
                next.push_back({at, used});
            } else if (used < next[slot[at]].used) {
                next[slot[at]].used = used;
            }
        };
        for (const State& s : reach) {
            size_t common = 0;
            while (common < units[u].size() && s.at + common < appended.size() &&
                   appended[s.at + common] == units[u][common])
                ++common;
            if (common == units[u].size()) add(s.at + common, s.used);
            if (s.used >= defects) continue;
            for (size_t q = 0; q <= common && q < units[u].size(); ++q) {
                const std::string_view end = LineEndAfter(std::string_view(units[u]).substr(0, q));
                const size_t after = s.at + q;
                const std::string_view rest = std::string_view(appended).substr(after);
                if (rest.starts_with(end))
                    add(after + end.size(), s.used + 1);
                else if (end.starts_with(rest))
                    add(appended.size(), s.used + 1);  // the file's end
            }
        }
        reach.swap(next);
        if (reach.empty()) return false;
    }
    for (const State& s : reach)
        if (s.at == appended.size()) return true;
    return false;
}

bool IsSubsequence(const std::string& part, const std::string& whole) {
    size_t i = 0;
    for (char c : whole)
        if (i < part.size() && part[i] == c) ++i;
    return i == part.size();
}

class Run {
public:
    Run() {
        for (int32_t n : kUndescribable) descriptions.failing.insert(n);
        memory.fail_open = [this](const std::u16string&) {
            ++opens;
            return open_failed = rng.Percent(open_fail_pct);
        };
        memory.fail_write = [this](const std::string&) {
            const bool fails = rng.Percent(write_fail_pct);
            failed_writes += fails;
            return fails;
        };
        memory.cut_write = [this](const std::string& bytes) -> std::optional<size_t> {
            if (!rng.Percent(cut_pct)) return std::nullopt;
            ++failed_writes;
            return rng.Next() % (bytes.size() + 1);
        };
        memory.fail_encode = [this](std::u16string_view text) {
            const bool fails = rng.Percent(encode_fail_pct);
            encodes.push_back({std::u16string(text), !fails});
            return fails;
        };
        err = std::make_unique<torvane::errors::CErr>(services);
    }

    void Step(FuzzInput& in) {
        switch (in.Byte() % 10) {
            case 0:
            case 1:
            case 2:
                Log(in);
                break;
            case 3:
                Dumped("Dump", [&] { err->Dump(); });
                break;
            case 4: {
                static const std::u16string kNames[] = {u"Error.Log", u"other.log", u"", u"Error.Log"};
                const uint8_t b = in.Byte();
                filename = b < 0xE0 ? kNames[b % std::size(kNames)] : in.Text(6, Letter);
                err->SetFilename(filename);
                break;
            }
            case 5:  // how often things fail from now on
                rng.state = in.U32();
                open_fail_pct = Pct(in.Byte());
                write_fail_pct = Pct(in.Byte());
                cut_pct = Pct(in.Byte());
                encode_fail_pct = Pct(in.Byte());
                break;
            case 6:
                Fill(in);
                break;
            case 7: {
                pending.Set(in.I32(), in.Text(6, Letter));
                pending_number = pending.number;
                pending_text = pending.description;
                break;
            }
            default:
                Renew();
                break;
        }
        CheckState();
    }

    // The object is released (dumping what it holds) and a new one takes its place.
    void Renew() {
        if (stack.empty()) {
            const int before = opens;
            const auto files_before = memory.files;
            err.reset();
            FUZZ_CHECK(opens == before && memory.files == files_before, "releasing an empty object touched a file");
        } else {
            Dumped("release", [&] { err.reset(); });
        }
        err = std::make_unique<torvane::errors::CErr>(services);
        filename = u"Error.Log";
        FUZZ_CHECK(err->Filename() == u"Error.Log", "a new object's Filename is " + Show(err->Filename()));
    }

    void CheckState() {
        FUZZ_CHECK(err->ErrorsLogged() >= 0 && static_cast<size_t>(err->ErrorsLogged()) == stack.size(),
                   "ErrorsLogged " + std::to_string(err->ErrorsLogged()) + ", want " + std::to_string(stack.size()));
        FUZZ_CHECK(err->Filename() == filename, "Filename " + Show(err->Filename()) + ", want " + Show(filename));
        FUZZ_CHECK(pending.number == pending_number && pending.description == pending_text,
                   "pending error changed to " + std::to_string(pending.number) + " " + Show(pending.description));
    }

private:
    static unsigned Pct(uint8_t b) { return b < 0x80 ? 0 : (b & 0x3F); }

    void Push(Entry e) {
        if (stack.size() < kMaxCount)
            stack.push_back(std::move(e));
        else
            stack.back() = std::move(e);  // a full stack has its top replaced
    }

    void Log(FuzzInput& in) {
        const uint8_t kind = in.Byte();
        FakeCaller caller(in.Text(10, Letter), &pending);
        const std::u16string method = in.Text(10, Letter);
        const int32_t code = PickCode(in);
        if (kind % 8 == 0) {
            err->Log(nullptr, method, code);
            return;
        }
        caller.fails = kind % 8 == 1;
        caller.clobbers = kind % 8 == 2;
        err->Log(&caller, method, code);
        FUZZ_CHECK(caller.reads == 1, "Name read " + std::to_string(caller.reads) + " times");
        if (!caller.fails) Push({caller.name + u"." + method, code});
    }

    // Many entries at once; after two bytes 0xFF (once per input), up to the limit and past it.
    void Fill(FuzzInput& in) {
        const uint8_t b = in.Byte();
        size_t n = b % 48;
        if (b == 0xFF && in.Byte() == 0xFF && !filled_to_limit) {
            filled_to_limit = true;
            n = kMaxCount - stack.size() + in.Below(4);
        }
        FakeCaller caller(u"frmFill", &pending);
        for (size_t i = 0; i < n; ++i) {
            const int32_t code = static_cast<int32_t>(i);
            err->Log(&caller, u"Step", code);
            Push({u"frmFill.Step", code});
        }
    }

    // What a dump must write: each unit is one write of the file layer (text, then CR LF).
    std::vector<std::u16string> ExpectedUnits() const {
        std::vector<std::u16string> units{std::u16string(kRule)};
        units.push_back(u"Date/Time: " + clock.text);
        const auto& i = app_info.info;
        units.push_back(u"Title: " + i.title);
        units.push_back(u"Product Name: " + i.product_name);
        units.push_back(u"Executable: " + i.folder + u"\\" + i.module_name);
        units.push_back(std::u16string(kRule));
        units.push_back(u"\r\nBegin Dump:\r\n");
        for (size_t k = stack.size(); k >= 1; --k) {
            const Entry& e = stack[k - 1];
            if (descriptions.failing.count(e.code)) continue;
            auto it = descriptions.texts.find(e.code);
            units.push_back(EntryLine(k, e, it != descriptions.texts.end() ? it->second : u"Unknown error"));
        }
        return units;
    }

    template <class F>
    void Dumped(const char* how, F&& dump) {
        const std::vector<std::u16string> units = ExpectedUnits();
        const auto old = memory.files.find(filename);
        const std::optional<std::string> before =
            old == memory.files.end() ? std::nullopt : std::optional<std::string>(old->second);
        const int opens_before = opens;
        encodes.clear();
        failed_writes = 0;
        open_failed = false;

        dump();
        stack.clear();

        const std::string what =
            std::string(how) + " to " + Show(filename) + " of " + std::to_string(units.size()) + " lines";
        const bool opened = !filename.empty() && opens == opens_before + 1 && !open_failed;
        FUZZ_CHECK(filename.empty() ? opens == opens_before : opens == opens_before + 1, what + ": opens");
        const auto now = memory.files.find(filename);
        if (!opened) {
            FUZZ_CHECK(encodes.empty(), what + ": lines encoded for a file that did not open");
            const std::optional<std::string> after =
                now == memory.files.end() ? std::nullopt : std::optional<std::string>(now->second);
            FUZZ_CHECK(after == before, what + ": a file that did not open changed");
            return;
        }
        FUZZ_CHECK(now != memory.files.end(), what + ": no file");
        const std::string& content = now->second;
        const size_t kept = before ? before->size() : 0;
        FUZZ_CHECK(content.size() >= kept && (!before || content.compare(0, kept, *before) == 0),
                   what + ": earlier content lost");

        // Every line is encoded once, in order, whatever happens to the writes.
        FUZZ_CHECK(encodes.size() == units.size(), what + ": " + std::to_string(encodes.size()) + " lines encoded");
        std::vector<std::string> written;
        std::string exact;
        for (size_t i = 0; i < units.size(); ++i) {
            FUZZ_CHECK(encodes[i].first == units[i], what + ": line " + std::to_string(i + 1) + " is " +
                                                         Show(encodes[i].first) + ", want " + Show(units[i]));
            if (!encodes[i].second) continue;
            written.push_back(Encoded(units[i]) + "\r\n");
            exact += written.back();
        }
        std::string appended = content.substr(kept);
        // A line the previous dump left cut short is ended before this dump's first line; the
        // disk may cut that line end too, and then nothing after it reached the file.
        const std::string_view owed = LineEndAfter(before ? std::string_view(*before) : std::string_view());
        if (!owed.empty() && appended.starts_with(owed))
            appended.erase(0, owed.size());
        else if (!owed.empty() && owed.starts_with(appended))
            appended.clear();
        if (failed_writes == 0) {
            FUZZ_CHECK(appended == exact, what + ": wrote " + ShowBytes(appended.substr(0, 2000)) + "\nwant " +
                                              ShowBytes(exact.substr(0, 2000)));
        } else {
            // Each failed write costs at most the line it was writing; many failures are only
            // checked for order, to keep the check cheap.
            const bool ok = failed_writes <= 8 ? IsUnitsWithDefects(appended, written, failed_writes)
                                               : IsSubsequence(appended, exact);
            FUZZ_CHECK(ok, what + " with " + std::to_string(failed_writes) + " failed writes: wrote " +
                               ShowBytes(appended.substr(0, 2000)) + "\nwant parts of " +
                               ShowBytes(exact.substr(0, 2000)));
        }
    }

public:
    torvane::testing::FakePlatform services;
    torvane::testing::MemoryFileSystem& memory = services.memory;
    torvane::testing::FixedClock& clock = services.fixed_clock;
    torvane::testing::FixedAppInfo& app_info = services.fixed_app_info;
    torvane::testing::TableDescriptions& descriptions = services.table_descriptions;
    torvane::testing::FakePendingError& pending = services.fake_pending_error;
    std::unique_ptr<torvane::errors::CErr> err;

private:
    std::vector<Entry> stack;
    std::u16string filename = u"Error.Log";
    int32_t pending_number = 0;
    std::u16string pending_text;
    bool filled_to_limit = false;

    Random rng;
    unsigned open_fail_pct = 0, write_fail_pct = 0, cut_pct = 0, encode_fail_pct = 0;
    int opens = 0;
    bool open_failed = false;
    int failed_writes = 0;
    std::vector<std::pair<std::u16string, bool>> encodes;  // text, encoded
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Run run;
    for (int steps = 0; steps < 64 && !in.Empty(); ++steps) run.Step(in);
    run.Renew();  // the last release dumps what is left
    return 0;
}

namespace torvane::fuzz {
TargetInfo Target() {
    using namespace std::string_literals;
    // Steps by first byte: 0-2 Log, 3 Dump, 4 Filename, 5 failure rates, 6 many Logs, 7 pending
    // error, 8 and 9 release.
    return {
        "cerr",
        {
            // Three Logs (a named caller, no caller, a failing caller), then Dump.
            "\x00\x03\x02\x00\x01\x03\x04\x05\x06\x02"s + "\x01\x00\x00\x00\x00"s + "\x02\x01\x02\x00\x01\x00\x03"s +
                "\x03"s,
            // Pending error 53, a caller that changes it, a negative number, release.
            "\x07\x35\x00\x00\x00\x00"s + "\x02\x02\x01\x00\x00\x01"s + "\x09"s,
            // Filename "", Log, Dump: nothing written, stack emptied.
            "\x04\x02"s + "\x01\x03\x01\x01\x01\x01\x01"s + "\x03"s,
            // Writes fail now and then and are cut now and then, 60 entries.
            "\x05\x07\x00\x00\x00\x00\x88\x84\x00\x06\xFE\x06\x2E\x03"s,
            // Encodings fail, no clock and no descriptions, two dumps in a row.
            "\x05\x01\x00\x00\x00\x00\x00\x00\xA8\x08\x05\x06\x09\x03\x03"s,
            // The file often cannot be opened.
            "\x05\x02\x00\x00\x00\xE4\x00\x00\x00\x06\x05\x03"s,
            // A dump cut short, then a dump whose first write, the line end owed to the cut
            // line, is cut in its turn.
            "\x05\x07\x03\x02\x35\x00\xFF\xFF\xFF\x06\x05\x35\x35\x3B\x34\x01"s,
        },
        {
            // To the limit and two past it, one more Log replacing the top, then a dump
            // whose writes fail now and then and are cut now and then.
            "\x06\xFF\xFF\x02\x00\x03\x02\x00\x01\x03\x04\x05\x06\x02"s + "\x05\x07\x00\x00\x00\x00\x8A\x85\x00\x03"s,
        },
        {"\x03", "\x06", "\x05", "\x09", "\x04\x02"},
        400,
        600};
}
}  // namespace torvane::fuzz
