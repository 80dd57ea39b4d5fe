// The overwrite question runs the thread's messages while it waits, so a client's timer can call
// the tracker again before the question returns. The nested call settles the file; the waiting
// call must neither open a second file, nor open another name than it asked about, nor lose its line.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "tracing/ctracker.h"
#include "tracing/tracing_fixture.h"

namespace torvane::testing {
namespace {

using platform::Answer;
using tracing::CTracker;

class TrackerReentry : public TracingTest {};

TEST_F(TrackerReentry, NestedCallDuringTheQuestionSettlesTheFile) {
    using Files = std::map<std::u16string, std::string>;
    struct Case {
        const char* what;
        std::function<void(CTracker&)> outer;
        std::function<void(CTracker&)> nested;  // runs while the outer call's question is open
        Files before;
        std::deque<Answer> answers;  // the nested question is answered first
        Files after;
        std::u16string filename;
        size_t questions;
        int open_files;
    };
    const auto call = [](const char16_t* text) { return [text](CTracker& t) { t.CallTrace(text); }; };
    const auto var = [](const char16_t* text) { return [text](CTracker& t) { t.VarTrace(text); }; };
    const auto name = [](const char16_t* text) { return [text](CTracker& t) { t.SetFilename(text); }; };
    const Case cases[] = {
        {"trace call during a trace call's question: the outer Yes truncates nothing",
         call(u"outer"),
         call(u"inner"),
         {{u"Tracker.txt", "old\r\n"}},
         {Answer::No, Answer::Yes},
         {{u"Tracker.txt", "old\r\n" + Header() + "CT- inner\r\nCT- outer\r\n"}},
         u"Tracker.txt",
         2,
         1},
        {"name assignment during a trace call's question: the file answered No for is kept",
         call(u"outer"),
         name(u"other.txt"),
         {{u"Tracker.txt", "old\r\n"}, {u"other.txt", "keep me\r\n"}},
         {Answer::No, Answer::Yes},
         {{u"Tracker.txt", "old\r\n"}, {u"other.txt", "keep me\r\n" + Header() + "CT- outer\r\n"}},
         u"other.txt",
         2,
         1},
        {"trace call during a name assignment's question",
         name(u"run.txt"),
         var(u"inner"),
         {{u"run.txt", "old\r\n"}},
         {Answer::No, Answer::Yes},
         {{u"run.txt", "old\r\n" + Header() + "VT- inner\r\n"}},
         u"run.txt",
         2,
         1},
        {"assignment of a new name during a name assignment's question",
         name(u"a.txt"),
         name(u"b.txt"),
         {{u"a.txt", "old\r\n"}},
         {Answer::Yes},
         {{u"a.txt", "old\r\n"}, {u"b.txt", Header()}},
         u"b.txt",
         1,
         1},
        {"assignment of a name that cannot be opened: nothing else is opened instead",
         call(u"outer"),
         name(u""),
         {{u"Tracker.txt", "old\r\n"}},
         {Answer::Yes},
         {{u"Tracker.txt", "old\r\n"}},
         u"",
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs.files = c.before;
        questions.asked.clear();
        questions.answers = c.answers;
        {
            CTracker tracker(services);
            bool first = true;
            questions.on_ask = [&] {
                if (!first) return;
                first = false;
                c.nested(tracker);
            };
            c.outer(tracker);
            questions.on_ask = nullptr;
            EXPECT_EQ(fs.files, c.after);
            EXPECT_EQ(tracker.Filename(), c.filename);
            EXPECT_EQ(questions.asked.size(), c.questions);
            EXPECT_EQ(files.OpenCount(), c.open_files);
        }
        EXPECT_EQ(files.OpenCount(), 0);  // nothing left open after the release
    }
}

// After the nested call, the tracker goes on with the one file that is open.
TEST_F(TrackerReentry, LaterLinesFollowTheNestedCallsFile) {
    fs.files = {{u"Tracker.txt", "old\r\n"}};
    questions.answers = {Answer::Yes, Answer::Yes};
    CTracker tracker(services);
    bool first = true;
    questions.on_ask = [&] {
        if (!first) return;
        first = false;
        tracker.CallTrace(u"inner");
    };
    tracker.CallTrace(u"outer");
    tracker.VarTrace(u"later");
    tracker.SetFilename(u"next.txt");
    EXPECT_EQ(Content(u"Tracker.txt"), Header() + "CT- inner\r\nCT- outer\r\nVT- later\r\n");
    EXPECT_EQ(Content(u"next.txt"), Header());
    EXPECT_EQ(files.OpenCount(), 1);
}

}  // namespace
}  // namespace torvane::testing
