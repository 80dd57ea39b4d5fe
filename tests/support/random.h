// A small, fast generator whose runs repeat for a seed (SplitMix64), for generated test inputs.
#pragma once
#include <cstddef>
#include <cstdint>

namespace torvane::testing {

struct Random {
    uint64_t state = 0;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (0 when n is 0).
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
    // Mostly short, now and then up to n.
    size_t Length(size_t n) { return Below(Below(n + 1) + 1); }
    bool Percent(unsigned pct) { return pct != 0 && Next() % 100 < pct; }
};

}  // namespace torvane::testing
