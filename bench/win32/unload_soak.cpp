// A host that creates a CErr, releases it and lets COM unload the DLL, round after round:
// what the process has left (free TLS indexes, handles, heap bytes) before and after.
// Usage: unload_soak [rounds]   (default 100000; the DLL registered)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "support/win32/apartment.h"
#include "support/win32/process_resources.h"
#include "support/win32/unload_round.h"

int wmain(int argc, wchar_t** argv) {
    using namespace torvane::testing;
    const long rounds = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 100000;
    const Apartment apartment;
    if (!apartment.ok()) return 1;
    // The first round loads what stays with the process (ole32's and oleaut32's own state).
    CreateReleaseAndUnload();
    const ProcessResources before = ProcessResources::Now();
    long created = 0, answered = 0, unloaded = 0;
    const double start = torvane::bench::Now();
    for (long i = 0; i < rounds; ++i) {
        const UnloadRound r = CreateReleaseAndUnload();
        created += r.created;
        answered += r.answered;
        unloaded += r.unloaded;
    }
    const double seconds = torvane::bench::Now() - start;
    const ProcessResources after = ProcessResources::Now();
    std::printf("%ld rounds in %.1f s (%.0f us a round): %ld created, %ld answered, %ld unloaded\n", rounds, seconds,
                seconds * 1e6 / (rounds ? rounds : 1), created, answered, unloaded);
    std::printf("%-18s %12s %12s %12s\n", "", "before", "after", "difference");
    std::printf("%-18s %12d %12d %12d\n", "free TLS indexes", before.free_tls, after.free_tls,
                after.free_tls - before.free_tls);
    std::printf("%-18s %12ld %12ld %12ld\n", "handles", before.handles, after.handles, after.handles - before.handles);
    std::printf("%-18s %12lld %12lld %12lld\n", "heap bytes in use", before.heap_bytes, after.heap_bytes,
                after.heap_bytes - before.heap_bytes);
    return created == rounds && unloaded == rounds ? 0 : 1;
}
