// A full disk on a real volume: drive Q:, a tmpfs of 64 KiB that scripts/small-volume.sh mounts
// before these tests (R: a second one). A line the disk cut short is ended before the next line
// reaches the file, through the same number, through the next opening, and from a tracker to a
// dump; never in a file of another volume that has the same file index.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "errors/cerr.h"
#include "errors/named_object.h"
#include "platform/file_number_pool.h"
#include "platform/services.h"
#include "platform/win32/ansi_file_system.h"
#include "platform/win32/owners.h"
#include "support/failure_number.h"
#include "support/narrow.h"
#include "support/win32/u16.h"
#include "tracing/ctracker.h"

namespace {

using torvane::platform::FileNumberPool;
using torvane::platform::OpenMode;
using torvane::platform::win32::UniqueFileHandle;
using torvane::testing::FailureNumber;
using torvane::testing::Narrow;
using torvane::testing::U16;

const std::wstring kRoot = L"Q:\\";

std::string Read(const std::wstring& path) {
    std::string out;
    const UniqueFileHandle h(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    if (!h) return "<none>";
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(h.Get(), buffer, sizeof buffer, &got, nullptr) && got) out.append(buffer, got);
    return out;
}

void Write(const std::wstring& path, const std::string& bytes) {
    const UniqueFileHandle h(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD put = 0;
    if (h) ::WriteFile(h.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
}

class SmallVolume : public ::testing::Test {
protected:
    void SetUp() override {
        const DWORD attributes = ::GetFileAttributesW(kRoot.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            GTEST_SKIP() << "no small volume on Q: (scripts/small-volume.sh mounts one; it needs root)";
        Free();
        ::DeleteFileW(trace.c_str());
    }
    void TearDown() override {
        Free();
        ::DeleteFileW(trace.c_str());
    }

    // Takes every byte the volume has left, or gives them back.
    void Fill() {
        const UniqueFileHandle h(::CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(h);
        const std::string chunk(4096, 'x');
        DWORD put = 0;
        while (::WriteFile(h.Get(), chunk.data(), DWORD(chunk.size()), &put, nullptr) && put == chunk.size()) {}
        while (::WriteFile(h.Get(), chunk.data(), 1, &put, nullptr) && put == 1) {}
    }
    void Free() { ::DeleteFileW(filler.c_str()); }
    size_t Room() { return 4096 - Read(trace).size() % 4096; }  // left in the trace file's page

    const std::wstring filler = kRoot + L"filler", trace = kRoot + L"Tracker.txt";
};

// The volume serial number and file index the system gives a file; nothing when it cannot be opened.
std::optional<std::pair<DWORD, uint64_t>> VolumeAndIndex(const std::wstring& path) {
    const UniqueFileHandle h(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    if (!h) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(h.Get(), &info)) return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

TEST_F(SmallVolume, ALineCutByTheFullDiskIsEndedBeforeTheNextLine) {
    torvane::platform::win32::AnsiFileSystem fs;
    FileNumberPool files(fs);
    const std::string kept(4090, '.');  // the file's page has room for 6 more bytes
    Write(trace, kept);
    int n = files.Open(U16(trace), OpenMode::Append);
    Fill();
    EXPECT_EQ(FailureNumber([&] { files.WriteLine(n, u"CT- first"); }), 61);  // "CT- fi" went out
    EXPECT_EQ(FailureNumber([&] { files.WriteLine(n, u"CT- lost"); }), 61);
    Free();
    files.WriteLine(n, u"CT- next");
    EXPECT_EQ(Read(trace), kept + "CT- fi\r\nCT- next\r\n");

    // A block cut inside its first line, closed while the disk is still full.
    const std::string before = Read(trace);
    const size_t room = Room();
    const std::vector<std::u16string> block = {std::u16string(room + 3, u'-'), u"Date/Time: now"};
    Fill();
    EXPECT_EQ(files.WriteLines(n, block), 0u);
    files.Close(n);
    Free();
    n = files.Open(U16(trace), OpenMode::Append);
    EXPECT_EQ(files.WriteLines(n, block), 2u);
    files.Close(n);
    const std::string rule(room + 3, '-');
    EXPECT_EQ(Read(trace), before + rule.substr(0, room) + "\r\n" + rule + "\r\nDate/Time: now\r\n");
}

// Wine gives drives that are links volume serial 0, and two small volumes hand out the same file
// indexes: the line cut in Q:'s file is still ended there, not in R:'s file, whatever its length.
TEST_F(SmallVolume, ACutLineIsEndedInItsOwnFileNotInAFileOfTheSameIndexElsewhere) {
    const std::wstring other = L"R:\\e.log";
    const DWORD attributes = ::GetFileAttributesW(L"R:\\");
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        GTEST_SKIP() << "no second small volume on R:";
    const std::string kept(4090, '.');  // the trace file's page has room for 6 more bytes
    const std::vector<std::u16string> block = {u"----", u"Date/Time: now"};
    struct Case {
        const char* what;
        std::string other_content;
    };
    const Case cases[] = {
        {"the other file is shorter than the fragment's", "old dump\r\n"},
        {"the other file is as long as the fragment's", std::string(kept.size() + 6, 'e')},
    };
    for (const Case& c : cases) {
        // Each file is made again on the volume whose index is behind until the two meet.
        ::DeleteFileW(other.c_str());
        Write(trace, kept);
        Write(other, c.other_content);
        for (int tries = 0; tries < 10000; ++tries) {
            const auto mine = VolumeAndIndex(trace), theirs = VolumeAndIndex(other);
            ASSERT_TRUE(mine && theirs);
            if (mine->second == theirs->second) break;
            const std::wstring& behind = mine->second < theirs->second ? trace : other;
            ::DeleteFileW(behind.c_str());
            Write(behind, behind == trace ? kept : c.other_content);
        }
        ASSERT_EQ(VolumeAndIndex(trace)->second, VolumeAndIndex(other)->second) << c.what;

        torvane::platform::win32::AnsiFileSystem fs;
        FileNumberPool files(fs);
        const int n = files.Open(U16(trace), OpenMode::Append);
        Fill();
        EXPECT_EQ(FailureNumber([&] { files.WriteLine(n, u"CT- first"); }), 61) << c.what;  // "CT- fi" went out
        const int dump = files.Open(U16(other), OpenMode::Append);
        EXPECT_EQ(files.WriteLines(dump, block), 2u) << c.what;
        files.Close(dump);
        Free();
        files.WriteLine(n, u"CT- next");
        files.Close(n);
        // What came after each file's old content (the old content is a page long).
        const std::string mine = Read(trace), theirs = Read(other);
        EXPECT_EQ(mine.substr(0, kept.size()), kept) << c.what;
        EXPECT_EQ(mine.substr(kept.size()), "CT- fi\r\nCT- next\r\n") << c.what;
        EXPECT_EQ(theirs.substr(0, c.other_content.size()), c.other_content) << c.what;
        EXPECT_EQ(theirs.substr(c.other_content.size()), "----\r\nDate/Time: now\r\n") << c.what;
    }
    ::DeleteFileW(other.c_str());
}

struct Caller final : torvane::errors::NamedObject {
    std::u16string Name() override { return u"frmMain"; }
};

// What the tracker and CErr write with the real services: the trace line the disk cut short is
// ended before the dump's block, the block cut short before the next dump's rule.
TEST_F(SmallVolume, ATrackerAndDumpsOnAFillingDiskKeepWholeLines) {
    Caller caller;
    auto dump = [&] {
        torvane::errors::CErr err(torvane::platform::DefaultServices());
        err.SetFilename(U16(trace));
        err.Log(&caller, u"Save", 61);
        err.Dump();
    };
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.SetFilename(U16(trace));                      // a new file: no question
    const size_t first = (Room() + 4096 - 6 - 6) % 4096;  // leaves 6 bytes in the page
    tracker.CallTrace(std::u16string(first, u'a'));
    Fill();
    tracker.CallTrace(u"first cut");  // "CT- fi" goes out
    Free();
    dump();
    const size_t second = (Room() + 4096 - 45 - 6) % 4096;  // leaves the rule and 3 bytes
    tracker.CallTrace(std::u16string(second, u'b'));
    Fill();
    dump();
    Free();
    dump();
    tracker.CallTrace(u"end");

    std::string content = Read(trace);
    const auto& info = torvane::platform::DefaultAppInfo().Get();
    // The header's and the blocks' times are whatever the clock said: taken from the file.
    auto line_after = [&](const std::string& lead, size_t from) {
        const size_t at = content.find(lead, from) + lead.size();
        return content.substr(at, content.find("\r\n", at) - at);
    };
    const std::string header_rule = "-----------------------------\r\n";
    const std::string header = header_rule + Narrow(info.module_name) + " - " +
                               line_after(Narrow(info.module_name) + " - ", 0) + "\r\n" + header_rule;
    const std::string rule = "----------------------------------------\r\n";
    auto block = [&](size_t from) {
        return rule + "Date/Time: " + line_after("Date/Time: ", from) + "\r\nTitle: " + Narrow(info.title) +
               "\r\nProduct Name: " + Narrow(info.product_name) + "\r\nExecutable: " + Narrow(info.folder) + "\\" +
               Narrow(info.module_name) + "\r\n" + rule +
               "\r\nBegin Dump:\r\n\r\n 1) frmMain.Save -- 61 = " + line_after(" 1) frmMain.Save -- 61 = ", from) +
               "\r\n";
    };
    const size_t first_block = content.find(rule), last_block = content.rfind(rule + "Date/Time: ");
    ASSERT_NE(first_block, std::string::npos) << content;
    const std::string expected = header + "CT- " + std::string(first, 'a') + "\r\nCT- fi\r\n" + block(first_block) +
                                 "CT- " + std::string(second, 'b') + "\r\n" + rule + "Dat\r\n" + block(last_block) +
                                 "CT- end\r\n";
    EXPECT_EQ(content, expected);
}

}  // namespace
