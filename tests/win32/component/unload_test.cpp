// A host that creates an object, releases it and lets COM unload the DLL, more times than a
// process has TLS indexes: every round loads the DLL anew, and the process keeps what it had.
#include <gtest/gtest.h>

#include "component_test_support.h"
#include "support/win32/process_resources.h"
#include "support/win32/unload_round.h"

namespace torvane::component::testing {
namespace {

using torvane::testing::CreateReleaseAndUnload;
using torvane::testing::ProcessResources;

TEST(Unload, EveryRoundUnloadsTheDllAndGivesBackItsTlsIndexes) {
    constexpr int kRounds = 3000;  // a process has 1,088 TLS indexes
    Apartment apartment;
    ASSERT_EQ(GetModuleHandleW(L"Torvane.dll"), nullptr);
    // The first round loads what stays with the process (the COM libraries' own state).
    ASSERT_TRUE(CreateReleaseAndUnload().unloaded);
    const ProcessResources before = ProcessResources::Now();
    int created = 0, answered = 0, unloaded = 0, first_wrong = -1;
    for (int i = 0; i < kRounds; ++i) {
        const auto round = CreateReleaseAndUnload();
        created += round.created;
        answered += round.answered;
        unloaded += round.unloaded;
        if (first_wrong < 0 && !(round.created && round.answered && round.unloaded)) first_wrong = i;
    }
    const ProcessResources after = ProcessResources::Now();
    EXPECT_EQ(created, kRounds);
    EXPECT_EQ(answered, kRounds);
    EXPECT_EQ(unloaded, kRounds) << "COM kept the DLL loaded";
    EXPECT_EQ(first_wrong, -1);
    EXPECT_NEAR(after.free_tls, before.free_tls, 2);
    // A load's share of the runtime (its exception pool alone is 18 KiB) would add up to megabytes.
    EXPECT_LT(after.heap_bytes - before.heap_bytes, 64 * 1024);
#if defined(_WIN64)
    // On x86 the unwinder's frame registry keeps one semaphore per load (docs/wine-notes.md).
    EXPECT_LT(after.handles - before.handles, 16);
#endif
    std::printf("free TLS indexes %d -> %d, handles %ld -> %ld, heap bytes %lld -> %lld\n", before.free_tls,
                after.free_tls, before.handles, after.handles, before.heap_bytes, after.heap_bytes);
}

}  // namespace
}  // namespace torvane::component::testing
