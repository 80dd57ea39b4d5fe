// What a process has given out, for checks that a DLL gives back what it takes: free TLS
// indexes, open handles, bytes in use on the process's heaps.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace torvane::testing {

// The TLS indexes still free: all taken until none is left, then all given back.
inline int FreeTlsIndexes() {
    std::vector<DWORD> taken;
    for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
    for (DWORD index : taken) TlsFree(index);
    return static_cast<int>(taken.size());
}

// The process's open handles. Wine answers GetProcessHandleCount with 0: there they are counted
// by asking after every handle value (multiples of 4) until a long run of none.
inline long HandleCount() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return static_cast<long>(count);
    long open = 0;
    for (uintptr_t value = 4, misses = 0; misses < 4096; value += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++open;
            misses = 0;
        } else {
            ++misses;
        }
    }
    return open;
}

// The bytes of busy blocks on every heap of the process (the C runtime's among them).
inline long long HeapBytesInUse() {
    std::vector<HANDLE> heaps(64);
    DWORD n = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (n > heaps.size()) {
        heaps.resize(n);
        n = GetProcessHeaps(n, heaps.data());
    }
    long long bytes = 0;
    for (DWORD i = 0; i < n && i < heaps.size(); ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

struct ProcessResources {
    int free_tls = 0;
    long handles = 0;
    long long heap_bytes = 0;

    static ProcessResources Now() { return {FreeTlsIndexes(), HandleCount(), HeapBytesInUse()}; }
};

}  // namespace torvane::testing
