// Trace lines per second: our tracer against spdlog flushing after every line and against a
// raw write(2) of the same bytes. The ratio benchmark interleaves the three in one loop, in an
// order that rotates, so the figures share the same disk and cache state; x_spdlog and x_raw
// above 1 mean we are faster.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include "platform/headless/headless_toolkit.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "tracing/ctracker.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBatch = 1000;
const std::u16string kText = u"Customer.OpenInvoice(InvoiceNo = 4711)";
const std::string kLine = "CT- Customer.OpenInvoice(InvoiceNo = 4711)\r\n";

struct Workspace {
    Workspace() {
        services.UseDefaults();
        services.toolkit = toolkit;
    }
    std::u16string Path16(const char* name) const { return folder.U(name); }
    torvane::testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    torvane::platform::HeadlessToolkit toolkit;
    torvane::testing::FakePlatform services;
};

std::shared_ptr<spdlog::logger> MakeSpdlog(const std::filesystem::path& path) {
    auto logger = spdlog::basic_logger_st("tracker-bench-" + path.filename().string(), path.string(), true);
    logger->set_formatter(
        std::make_unique<spdlog::pattern_formatter>("%v", spdlog::pattern_time_type::local, std::string("\r\n")));
    logger->flush_on(spdlog::level::trace);
    return logger;
}

// The same bytes, one write(2) per line.
struct RawFile {
    explicit RawFile(const std::filesystem::path& path)
        : fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {}
    ~RawFile() { ::close(fd); }
    void Line() {
        if (::write(fd, kLine.data(), kLine.size()) != static_cast<ssize_t>(kLine.size())) std::abort();
    }
    int fd;
};

void BM_Tracker_CallTrace(benchmark::State& state) {
    Workspace ws;
    torvane::tracing::CTracker tracker(ws.services);
    tracker.SetFilename(ws.Path16("ours.txt"));
    for (auto _ : state) tracker.CallTrace(kText);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Tracker_CallTrace);

void BM_Spdlog_FlushEveryLine(benchmark::State& state) {
    Workspace ws;
    auto logger = MakeSpdlog(ws.dir / "spdlog.txt");
    const std::string text = "Customer.OpenInvoice(InvoiceNo = 4711)";
    for (auto _ : state) logger->info("CT- {}", text);
    state.SetItemsProcessed(state.iterations());
    spdlog::drop(logger->name());
}
BENCHMARK(BM_Spdlog_FlushEveryLine);

void BM_RawWrite(benchmark::State& state) {
    Workspace ws;
    RawFile raw(ws.dir / "raw.txt");
    for (auto _ : state) raw.Line();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWrite);

// Batches of each, in turn; the iteration time is ours.
void BM_Tracker_Ratios(benchmark::State& state) {
    Workspace ws;
    torvane::tracing::CTracker tracker(ws.services);
    tracker.SetFilename(ws.Path16("ours.txt"));
    auto logger = MakeSpdlog(ws.dir / "spdlog.txt");
    RawFile raw(ws.dir / "raw.txt");
    const std::string text = "Customer.OpenInvoice(InvoiceNo = 4711)";
    double ours = 0, spd = 0, rawt = 0;
    // The three in turn, the order rotating from iteration to iteration.
    const std::function<void()> runs[] = {
        [&] {
            for (int i = 0; i < kBatch; ++i) tracker.CallTrace(kText);
        },
        [&] {
            for (int i = 0; i < kBatch; ++i) logger->info("CT- {}", text);
        },
        [&] {
            for (int i = 0; i < kBatch; ++i) raw.Line();
        },
    };
    double* totals[] = {&ours, &spd, &rawt};
    int round = 0;
    for (auto _ : state) {
        double mine = 0;
        for (int k = 0; k < 3; ++k) {
            const int which = (k + round) % 3;
            auto t0 = Clock::now();
            runs[which]();
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            *totals[which] += took;
            if (which == 0) mine = took;
        }
        ++round;
        state.SetIterationTime(mine);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["x_spdlog"] = spd / ours;  // our lines/s over spdlog's
    state.counters["x_raw"] = rawt / ours;    // our lines/s over raw write(2)'s
    spdlog::drop(logger->name());
}
BENCHMARK(BM_Tracker_Ratios)->UseManualTime()->MinTime(2.0);

}  // namespace
