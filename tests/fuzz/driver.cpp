// Standalone driver for one fuzz target: runs the target's seeds, then generated and mutated
// inputs from a fixed random seed, so that every run of the binary does the same work.
//   fuzz_x [RUNS] [-seed=N] [FILE...]
//   fuzz_x -export=DIR
// With files, only those are run (to replay an input that broke a property). -export writes the
// seeds, the dictionary and the longest input size for libFuzzer and runs nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "support/random.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The input being run, for the report of a crash.
const uint8_t* g_data = nullptr;
// Set with g_data by RunOne just before each call of the target. Both describe a borrowed string,
// valid only while the caller keeps it alive and unchanged.
size_t g_size = 0;
const char* g_name = "fuzz";

// write may take fewer bytes than asked for, so the loop goes on from where it stopped. An error
// or a zero count ends it, so a dead descriptor cannot hang the report.
void WriteAll(int fd, const char* text, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

// Prints the current input as hex and keeps it in crash-<target>.bin. Only async-signal-safe calls.
void ReportCurrentInput() {
    static const char kHex[] = "0123456789abcdef";
    char line[160];
    int n = std::snprintf(line, sizeof line, "\n%s: input that broke the run (%zu bytes):\n", g_name, g_size);
    if (n > 0) WriteAll(2, line, static_cast<size_t>(n));
    // One row holds 32 bytes: 64 digits and a newline make 65 characters, within buf. A 40-byte
    // input prints rows of 32 and 8 bytes.
    for (size_t i = 0; i < g_size; i += 32) {
        char buf[80];
        size_t k = 0;
        for (size_t j = i; j < g_size && j < i + 32; ++j) {
            buf[k++] = kHex[g_data[j] >> 4];
            buf[k++] = kHex[g_data[j] & 15];
        }
        buf[k++] = '\n';
        WriteAll(2, buf, k);
    }
    char path[128];
    std::snprintf(path, sizeof path, "crash-%s.bin", g_name);
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, reinterpret_cast<const char*>(g_data), g_size);
        ::close(fd);
        n = std::snprintf(line, sizeof line, "saved as %s\n", path);
        if (n > 0) WriteAll(2, line, static_cast<size_t>(n));
    }
}

// Also reached when Fail aborts. The default action is put back before the signal is raised again,
// so the process still ends with that signal's status instead of coming back here.
void OnFatalSignal(int sig) {
    ReportCurrentInput();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void RunOne(const std::string& input) {
    g_data = reinterpret_cast<const uint8_t*>(input.data());
    g_size = input.size();
    LLVMFuzzerTestOneInput(g_data, g_size);
}

// splitmix64: small, fast, and the same sequence everywhere.
using torvane::testing::Random;

uint8_t InterestingByte(Random& rng) {
    static const uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x20, 0x30, 0x31, 0x3F, 0x2A, 0x25, 0x73, 0xC0,
                                     0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xD8, 0xDB, 0xDC, 0xDF, 0x0D, 0x0A};
    return kBytes[rng.Below(std::size(kBytes))];
}

// Makes 1 to 8 edits in place, each on the result of the one before. The corpus must not be empty,
// because Below needs a positive bound. Edits that need an existing byte do nothing on an empty
// string but still count as a step.
void Mutate(std::string& s, const std::vector<std::string>& corpus, const torvane::fuzz::TargetInfo& info,
            Random& rng) {
    const size_t steps = 1 + rng.Below(8);
    for (size_t k = 0; k < steps; ++k) {
        switch (rng.Below(9)) {
            case 0:  // flip a bit
                if (!s.empty()) s[rng.Below(s.size())] ^= static_cast<char>(1u << rng.Below(8));
                break;
            case 1:  // replace a byte
                if (!s.empty()) s[rng.Below(s.size())] = static_cast<char>(rng.Next());
                break;
            case 2:  // insert an interesting byte
                // The bound size + 1 allows insertion at the end, and keeps the bound positive
                // when the string is empty.
                s.insert(s.begin() + static_cast<long>(rng.Below(s.size() + 1)),
                         static_cast<char>(InterestingByte(rng)));
                break;
            case 3: {  // erase a range
                if (s.empty()) break;
                size_t at = rng.Below(s.size());
                // at is below the size, so at least one byte remains and the range stays inside
                // the string. With size 10 and at 7, the bound is 3 and 1 to 3 bytes go.
                s.erase(at, 1 + rng.Below(std::min<size_t>(16, s.size() - at)));
                break;
            }
            case 4: {  // repeat a range
                if (s.empty()) break;
                size_t at = rng.Below(s.size());
                size_t n = 1 + rng.Below(std::min<size_t>(32, s.size() - at));
                std::string chunk = s.substr(at, n);
                // chunk is a copy, since s changes with every insertion. At most 8 copies of 32
                // bytes add 256 bytes.
                for (size_t r = 1 + rng.Below(8); r > 0; --r) s.insert(at, chunk);
                break;
            }
            case 5:  // insert a dictionary word
                if (!info.dictionary.empty())
                    s.insert(rng.Below(s.size() + 1), info.dictionary[rng.Below(info.dictionary.size())]);
                break;
            case 6: {  // splice in part of another input
                const std::string& other = corpus[rng.Below(corpus.size())];
                if (other.empty()) break;
                size_t at = rng.Below(other.size());
                s.insert(rng.Below(s.size() + 1), other.substr(at, 1 + rng.Below(other.size() - at)));
                break;
            }
            case 7:  // change a byte by a little
                // Adds -2 to 2, so one draw in five changes nothing. The byte wraps around: 0x00
                // less 1 becomes 0xFF.
                if (!s.empty()) s[rng.Below(s.size())] += static_cast<char>(rng.Below(5)) - 2;
                break;
            default:  // cut the end
                if (!s.empty()) s.resize(rng.Below(s.size() + 1));
                break;
        }
    }
    // The limit is applied only here, so the text may outgrow it between edits.
    if (s.size() > info.max_size) s.resize(info.max_size);
}

bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A failed open leaves the stream in a failed state, which the last line returns as false, so the
// open needs no check of its own.
bool WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

// A dictionary entry in libFuzzer's format: the word in quotes, \xNN for any byte not printable.
std::string DictionaryEntry(const std::string& word) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    // The unsigned type matters: as a signed char, a byte from 0x80 up would be negative and c >>
    // 4 would index before kHex. A quote comes out as \x22.
    for (unsigned char c : word) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out + "\"\n";
}

// DIR/corpus/seed-NN (the seeds to mutate; the slow ones stay out), DIR/dictionary, DIR/max_len.
int Export(const torvane::fuzz::TargetInfo& info, const std::string& dir) {
    // The results of mkdir are not checked: a directory that exists already is fine, and one that
    // could not be made shows up as a failed write below. Parents of dir are not created.
    const std::string corpus = dir + "/corpus";
    ::mkdir(dir.c_str(), 0755);
    ::mkdir(corpus.c_str(), 0755);
    bool ok = true;
    for (size_t i = 0; i < info.seeds.size(); ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "/seed-%02zu", i + 1);
        // The write stands left of && so that it still happens after an earlier failure.
        ok = WriteFile(corpus + file, info.seeds[i]) && ok;
    }
    std::string dictionary;
    for (const std::string& word : info.dictionary)
        if (!word.empty()) dictionary += DictionaryEntry(word);
    ok = WriteFile(dir + "/dictionary", dictionary) && ok;
    ok = WriteFile(dir + "/max_len", std::to_string(info.max_size) + "\n") && ok;
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the seeds to %s\n", info.name, dir.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

// Returns 0 when all inputs ran and 2 for a file that cannot be read or written. A broken property
// never returns here, as Fail aborts.
int main(int argc, char** argv) {
    const torvane::fuzz::TargetInfo info = torvane::fuzz::Target();
    g_name = info.name;
    size_t runs = info.default_runs;
    uint64_t seed = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        // Acts at once: later arguments are not read.
        if (std::strncmp(argv[i], "-export=", 8) == 0) {
            return Export(info, argv[i] + 8);
        } else if (std::strncmp(argv[i], "-seed=", 6) == 0) {
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        } else if (argv[i][0] >= '0' && argv[i][0] <= '9' &&
                   std::strspn(argv[i], "0123456789") == std::strlen(argv[i])) {
            runs = std::strtoull(argv[i], nullptr, 10);
        } else {
            files.emplace_back(argv[i]);
        }
    }

    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer can end the process without raising one of the signals above, so it needs
    // its own hook to get the input reported.
    __sanitizer_set_death_callback(ReportCurrentInput);
#endif

    const auto start = std::chrono::steady_clock::now();
    if (!files.empty()) {
        for (const std::string& path : files) {
            std::string input;
            if (!ReadFile(path.c_str(), input)) {
                std::fprintf(stderr, "%s: cannot read %s\n", info.name, path.c_str());
                return 2;
            }
            RunOne(input);
        }
        std::printf("%s: %zu file(s) run, no property broken\n", info.name, files.size());
        return 0;
    }

    std::vector<std::string> corpus = info.seeds;
    for (const std::string& s : info.seeds) RunOne(s);
    // Slow seeds never enter corpus, so no mutation starts from them.
    for (const std::string& s : info.slow_seeds) RunOne(s);
    // Without seeds, one empty input gives the draws from corpus something to pick.
    if (corpus.empty()) corpus.emplace_back();
    const size_t kept_seeds = corpus.size();

    // The only source of randomness here. Adding, dropping or reordering a draw changes every
    // later input for the same seed.
    Random rng{seed};
    std::string input;
    for (size_t i = 0; i < runs; ++i) {
        // One input in four is random from scratch; the others are mutated copies of a corpus
        // entry.
        if (rng.Below(4) == 0) {
            input.resize(rng.Length(info.max_size));
            for (char& c : input) c = static_cast<char>(rng.Next());
        } else {
            input = corpus[rng.Below(corpus.size())];
            Mutate(input, corpus, info, rng);
        }
        RunOne(input);
        // Keep a few recent inputs to mutate further, besides the seeds.
        if (rng.Below(8) == 0) {
            // The first 64 kept inputs are appended, later ones overwrite a random slot among
            // them. With 6 seeds the corpus stops at 70 entries, and slots 0 to 5 keep the seeds.
            if (corpus.size() < kept_seeds + 64)
                corpus.push_back(input);
            else
                corpus[kept_seeds + rng.Below(64)] = input;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seeds and %zu generated inputs (seed %llu) in %.2f s, no property broken\n", info.name,
                info.seeds.size() + info.slow_seeds.size(), runs, static_cast<unsigned long long>(seed), seconds);
    return 0;
}
