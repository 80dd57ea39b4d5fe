// CErr against baselines measured in the same loop: Log against a plain vector push of the same
// entry (with the stack full-sized, so that growth shows), and Dump against raw write(2) calls
// of the same bytes, one per line and all in one. x_* above 1 mean ours is faster.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errors/cerr.h"
#include "errors/error_stack.h"
#include "platform/services.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

class Caller final : public torvane::errors::NamedObject {
public:
    std::u16string Name() override { return u"frmOrders"; }
};

const std::u16string kMethod = u"btnSave_Click";

// Log: a fresh object per iteration, Arg(0) entries each. The entries left at release are
// dumped, untimed, under an empty file name, which writes nothing.
void BM_CErr_Log_vs_VectorPush(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    torvane::testing::FakePendingError pending;
    torvane::testing::FakePlatform services;
    services.UseDefaults();
    services.pending_error = pending;
    Caller caller;
    double ours = 0, base = 0;
    bool ours_first = true;  // alternated, so that neither side always gets the warm heap
    for (auto _ : state) {
        auto err = std::make_unique<torvane::errors::CErr>(services);
        std::vector<torvane::errors::ErrorEntry> plain;
        auto run_ours = [&] {
            for (int i = 0; i < n; ++i) err->Log(&caller, kMethod, 53);
        };
        auto run_plain = [&] {
            for (int i = 0; i < n; ++i) {
                std::u16string source = caller.Name();
                source += u'.';
                source += kMethod;
                plain.push_back({std::move(source), 53});
            }
            benchmark::DoNotOptimize(plain.data());
        };
        auto t0 = Clock::now();
        ours_first ? run_ours() : run_plain();
        auto t1 = Clock::now();
        ours_first ? run_plain() : run_ours();
        auto t2 = Clock::now();
        const double mine = ours_first ? Seconds(t0, t1) : Seconds(t1, t2);
        ours += mine;
        base += ours_first ? Seconds(t1, t2) : Seconds(t0, t1);
        ours_first = !ours_first;
        state.SetIterationTime(mine);
        state.PauseTiming();
        err->SetFilename(u"");
        err.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["x_vector"] = base / ours;
}
BENCHMARK(BM_CErr_Log_vs_VectorPush)->Arg(1000)->Arg(32767)->UseManualTime();

struct RawFile {
    explicit RawFile(const std::filesystem::path& path)
        : fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {}
    ~RawFile() { ::close(fd); }
    void Write(const std::string& bytes) {
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    }
    int fd;
};

// Dump of Arg(0) entries to a real file, against the same bytes written line by line and in
// one write. Each run starts from removed files; filling the stack is not timed.
void BM_CErr_Dump_vs_RawWrites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const torvane::testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    const auto ours_path = dir / "Error.Log";
    const std::string s = ours_path.string();
    const std::u16string ours_name(s.begin(), s.end());
    torvane::testing::FakePendingError pending;
    torvane::testing::FakePlatform services;
    services.UseDefaults();
    services.pending_error = pending;
    Caller caller;

    // The bytes of one block, as Dump writes them.
    std::vector<std::string> lines;
    {
        torvane::errors::CErr err(services);
        err.SetFilename(ours_name);
        for (int i = 0; i < n; ++i) err.Log(&caller, kMethod, 53);
        err.Dump();
        std::ifstream in(ours_path, std::ios::binary);
        const std::string block{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (size_t start = 0, end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(block.substr(start, end - start + 2));
    }
    std::string whole;
    for (const auto& l : lines) whole += l;

    double ours = 0, per_line = 0, one = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : {"Error.Log", "lines.txt", "one.txt"}) std::filesystem::remove(dir / name);
        torvane::errors::CErr err(services);
        err.SetFilename(ours_name);
        for (int i = 0; i < n; ++i) err.Log(&caller, kMethod, 53);
        state.ResumeTiming();

        auto t0 = Clock::now();
        err.Dump();
        auto t1 = Clock::now();
        {
            RawFile raw(dir / "lines.txt");
            for (const auto& l : lines) raw.Write(l);
        }
        auto t2 = Clock::now();
        {
            RawFile raw(dir / "one.txt");
            raw.Write(whole);
        }
        auto t3 = Clock::now();
        ours += Seconds(t0, t1);
        per_line += Seconds(t1, t2);
        one += Seconds(t2, t3);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["x_raw_lines"] = per_line / ours;
    state.counters["x_one_write"] = one / ours;
}
BENCHMARK(BM_CErr_Dump_vs_RawWrites)->Arg(10)->Arg(1000)->Arg(32767)->UseManualTime();

}  // namespace
