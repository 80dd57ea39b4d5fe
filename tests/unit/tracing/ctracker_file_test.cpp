// The tracker's trace file: opening, the overwrite question, header and line bytes, failures.
#include <gtest/gtest.h>

#include "tracing/ctracker.h"
#include "tracing/trace_file.h"
#include "tracing/tracing_fixture.h"

namespace torvane::testing {
namespace {

using platform::Answer;
using tracing::CTracker;

class TraceFile : public TracingTest {};

TEST_F(TraceFile, FirstTraceCreatesTheDefaultFileWithHeaderAndLines) {
    CTracker tracker(services);
    EXPECT_FALSE(Exists(u"Tracker.txt"));  // nothing opened at creation
    tracker.CallTrace(u"OpenInvoice");
    tracker.VarTrace(u"Total = 42");
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- OpenInvoice\r\nVT- Total = 42\r\n");
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(fs.writes, 5);  // one write per line, header included
    EXPECT_EQ(files.OpenCount(), 1);
}

TEST_F(TraceFile, ExistingFileIsOverwrittenOrExtendedAsAnswered) {
    struct Case {
        Answer answer;
        std::string expected;
    };
    const Case cases[] = {
        {Answer::Yes, Header() + "CT- Go\r\n"},
        {Answer::No, "old line\r\n" + Header() + "CT- Go\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == Answer::Yes ? "Yes" : "No");
        fs.files[u"Tracker.txt"] = "old line\r\n";
        questions.asked.clear();
        questions.answers = {c.answer};
        {
            CTracker tracker(services);
            tracker.CallTrace(u"Go");
        }
        EXPECT_EQ(Content(u"Tracker.txt"), c.expected);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0].text, u"Log file already exist. Should it be overwritten?");
        EXPECT_EQ(questions.asked[0].title, u"Log file exist");
        EXPECT_EQ(questions.asked[0].flags, 4132u);
    }
}

TEST_F(TraceFile, ExistenceCountsOrdinaryFilesByTheirExactName) {
    struct Case {
        const char* what;
        std::vector<std::u16string> present;
        std::vector<std::u16string> hidden;
        std::u16string name;
        bool exists;
    };
    const Case cases[] = {
        {"plain name present", {u"Tracker.txt"}, {}, u"Tracker.txt", true},
        {"plain name absent", {u"Other.txt"}, {}, u"Tracker.txt", false},
        {"hidden, system or folder", {u"Tracker.txt"}, {u"Tracker.txt"}, u"Tracker.txt", false},
        {"star matches another file", {u"Tracker.txt"}, {}, u"T*.txt", false},
        {"question mark matches another file", {u"Tracker.txt"}, {}, u"Tracker.tx?", false},
        {"file named with the star itself", {u"T*.txt"}, {}, u"T*.txt", true},
        {"folder part ignored in the comparison", {u"logs/a?b"}, {}, u"logs/a?b", true},
        {"wildcard in a folder name", {u"l1/x.txt"}, {}, u"l?/x.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs.files.clear();
        for (const auto& n : c.present) fs.files[n] = "";
        directories.hidden = {c.hidden.begin(), c.hidden.end()};
        EXPECT_EQ(tracing::TraceFileExists(directories, c.name), c.exists);
    }
}

TEST_F(TraceFile, WildcardNameNeverOverwritesTheFileItHappensToMatch) {
    fs.files[u"Tracker.txt"] = "keep\r\n";
    CTracker tracker(services);
    tracker.SetFilename(u"Track*.txt");
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(Content(u"Tracker.txt"), "keep\r\n");
}

TEST_F(TraceFile, UnopenableFileIsAskedAboutAgainOnEveryCall) {
    fs.files[u"Tracker.txt"] = "locked\r\n";
    fs.fail_open = [](const std::u16string&) { return true; };
    CTracker tracker(services);
    tracker.CallTrace(u"one");
    tracker.VarTrace(u"two");
    EXPECT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(Content(u"Tracker.txt"), "locked\r\n");
    EXPECT_EQ(files.OpenCount(), 0);

    fs.fail_open = nullptr;  // the file can be written again
    questions.answers = {Answer::No};
    tracker.CallTrace(u"three");
    EXPECT_EQ(questions.asked.size(), 3u);
    EXPECT_EQ(Content(u"Tracker.txt"), "locked\r\n" + Header() + "CT- three\r\n");
}

TEST_F(TraceFile, FailedStepsOfOpeningLeaveNoFileOpenAndAreRetried) {
    struct Case {
        const char* what;
        std::function<void(TraceFile&)> break_it;
        size_t questions_per_try;
    };
    const Case cases[] = {
        {"existence test fails: no question", [](TraceFile& t) { t.directories.fail = true; }, 0},
        {"question box fails", [](TraceFile& t) { t.questions.fail = true; }, 1},
        {"header write fails",
         [](TraceFile& t) { t.fs.fail_write = [](const std::string& b) { return b.rfind("Torvane - ", 0) == 0; }; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs.files = {{u"Tracker.txt", "old\r\n"}};
        fs.fail_write = nullptr;
        directories.fail = false;
        questions.fail = false;
        questions.asked.clear();
        c.break_it(*this);
        CTracker tracker(services);
        tracker.CallTrace(u"a");
        tracker.CallTrace(u"b");
        EXPECT_EQ(files.OpenCount(), 0);
        EXPECT_EQ(questions.asked.size(), 2 * c.questions_per_try);
        EXPECT_EQ(Content(u"Tracker.txt").find("CT- "), std::string::npos);
    }
}

TEST_F(TraceFile, FailedLineWriteIsIgnoredAndTheNextLineWritten) {
    CTracker tracker(services);
    fs.fail_write = [](const std::string& b) { return b == "CT- bad\r\n"; };
    tracker.CallTrace(u"bad");
    tracker.CallTrace(u"good");
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- good\r\n");
    EXPECT_EQ(files.OpenCount(), 1);
}

TEST_F(TraceFile, FilenameSetFirstOpensAtOnceAndNeverTheDefault) {
    CTracker tracker(services);
    tracker.SetFilename(u"run.log");
    EXPECT_EQ(Content(u"run.log"), Header());  // opened by the assignment, before any trace
    clock.text = u"6/3/2024 9:45:00 AM";
    tracker.CallTrace(u"x");
    EXPECT_EQ(Content(u"run.log"), Header() + "CT- x\r\n");  // the time of opening
    EXPECT_FALSE(Exists(u"Tracker.txt"));
    EXPECT_EQ(clock.calls, 1);
}

TEST_F(TraceFile, SettingTheSameNameClosesReopensAndAsks) {
    CTracker tracker(services);
    tracker.CallTrace(u"first");
    questions.answers = {Answer::No};
    tracker.SetFilename(u"Tracker.txt");
    tracker.CallTrace(u"second");
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- first\r\n" + Header() + "CT- second\r\n");
    EXPECT_EQ(files.OpenCount(), 1);
}

TEST_F(TraceFile, NewNameClosesTheOldFile) {
    CTracker tracker(services);
    tracker.CallTrace(u"a");
    tracker.SetFilename(u"b.txt");
    tracker.CallTrace(u"b");
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- a\r\n");
    EXPECT_EQ(Content(u"b.txt"), Header() + "CT- b\r\n");
    EXPECT_EQ(files.OpenCount(), 1);
}

TEST_F(TraceFile, FilenameIsStoredUnchangedEvenWhenItCannotBeOpened) {
    const std::u16string names[] = {u"  spaced name  ", u""};
    for (const auto& name : names) {
        CTracker tracker(services);
        fs.fail_open = [](const std::u16string& p) { return p != u"Tracker.txt"; };
        EXPECT_NO_THROW(tracker.SetFilename(name));
        EXPECT_EQ(tracker.Filename(), name);
        EXPECT_NO_THROW(tracker.CallTrace(u"lost"));
        EXPECT_EQ(files.OpenCount(), 0);
        EXPECT_FALSE(Exists(u"Tracker.txt"));
    }
}

TEST_F(TraceFile, TextIsWrittenUnchanged) {
    CTracker tracker(services);
    EXPECT_EQ(tracker.Filename(), u"Tracker.txt");
    tracker.CallTrace(u"a\r\nb\nc");
    tracker.VarTrace(u"");
    tracker.VarTrace(u"  x = \"1\"  ");
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- a\r\nb\nc\r\nVT- \r\nVT-   x = \"1\"  \r\n");
}

TEST_F(TraceFile, ReleaseClosesTheFileAndTrackersShareTheNumbers) {
    {
        CTracker one(services);
        CTracker two(services);
        one.CallTrace(u"1");
        two.SetFilename(u"two.txt");
        EXPECT_EQ(files.OpenCount(), 2);
        one.Quit();  // the file stays open
        one.CallTrace(u"after quit");
    }
    EXPECT_EQ(files.OpenCount(), 0);
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- 1\r\nCT- after quit\r\n");
}

}  // namespace
}  // namespace torvane::testing
