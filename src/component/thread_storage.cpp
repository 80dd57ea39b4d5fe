// Thread-local variables of the static runtime (the exception machinery's per-thread globals
// among them). The compilers reach each through __emutls_get_address with a descriptor of the
// variable; the runtime's own version takes a TLS index at first use and never gives it back,
// so a host that loads and unloads the DLL runs out of indexes. This one is linked in its place.
//
// Each variable gets a number at its first use; each thread a block of slots, one per number,
// listed so that unloading can free every thread's. All of it sits under one slim lock, which
// needs no clean-up.
#include "component/thread_storage.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The compilers' descriptor of one thread-local variable.
struct EmulatedVariable {
    uintptr_t size;
    uintptr_t align;
    union {
        uintptr_t number;  // 0 until first used, then 1..
        void* unused;
    } loc;
    const void* initial;  // null: all zero
};

struct ThreadBlock {
    ThreadBlock* prev;
    ThreadBlock* next;
    uintptr_t slots;
    void* values[1];  // `slots` of them: each variable's storage, or null until used
};

SRWLOCK g_lock = SRWLOCK_INIT;
DWORD g_index = TLS_OUT_OF_INDEXES;
uintptr_t g_numbers = 0;  // numbers handed out
ThreadBlock* g_blocks = nullptr;

class Locked {
public:
    Locked() noexcept { AcquireSRWLockExclusive(&g_lock); }
    ~Locked() { ReleaseSRWLockExclusive(&g_lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

HANDLE Heap() noexcept { return GetProcessHeap(); }

// Storage of `size` bytes aligned to `align`, with the real start just before it.
void* NewValue(const EmulatedVariable& v) noexcept {
    const uintptr_t align = v.align > sizeof(void*) ? v.align : sizeof(void*);
    void* raw = HeapAlloc(Heap(), 0, v.size + align + sizeof(void*));
    if (!raw) return nullptr;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
    void* value = reinterpret_cast<void*>(start);
    static_cast<void**>(value)[-1] = raw;
    if (v.initial)
        std::memcpy(value, v.initial, v.size);
    else
        std::memset(value, 0, v.size);
    return value;
}

void FreeBlock(ThreadBlock* block) noexcept {
    for (uintptr_t i = 0; i < block->slots; ++i)
        if (block->values[i]) HeapFree(Heap(), 0, static_cast<void**>(block->values[i])[-1]);
    HeapFree(Heap(), 0, block);
}

void Unlink(ThreadBlock* block) noexcept {
    (block->prev ? block->prev->next : g_blocks) = block->next;
    if (block->next) block->next->prev = block->prev;
}

void Link(ThreadBlock* block) noexcept {
    block->prev = nullptr;
    block->next = g_blocks;
    if (g_blocks) g_blocks->prev = block;
    g_blocks = block;
}

// The calling thread's block with at least `slots` slots; null when memory is out.
ThreadBlock* BlockWith(uintptr_t slots) noexcept {
    auto* block = static_cast<ThreadBlock*>(TlsGetValue(g_index));
    if (block && block->slots >= slots) return block;
    const uintptr_t grown = slots < 8 ? 8 : slots * 2;
    const SIZE_T bytes = offsetof(ThreadBlock, values) + grown * sizeof(void*);
    Locked lock;
    ThreadBlock* fresh;
    if (block) {
        Unlink(block);
        fresh = static_cast<ThreadBlock*>(HeapReAlloc(Heap(), HEAP_ZERO_MEMORY, block, bytes));
        if (!fresh) {
            Link(block);
            return nullptr;
        }
    } else {
        fresh = static_cast<ThreadBlock*>(HeapAlloc(Heap(), HEAP_ZERO_MEMORY, bytes));
        if (!fresh) return nullptr;
    }
    fresh->slots = grown;
    Link(fresh);
    TlsSetValue(g_index, fresh);
    return fresh;
}

// The variable's number, handed out (with the TLS index, the first time) under the lock.
uintptr_t NumberOf(EmulatedVariable& v) noexcept {
    if (const uintptr_t n = __atomic_load_n(&v.loc.number, __ATOMIC_ACQUIRE)) return n;
    Locked lock;
    if (g_index == TLS_OUT_OF_INDEXES) {
        g_index = TlsAlloc();
        if (g_index == TLS_OUT_OF_INDEXES) return 0;
    }
    uintptr_t n = v.loc.number;
    if (!n) {
        n = ++g_numbers;
        __atomic_store_n(&v.loc.number, n, __ATOMIC_RELEASE);
    }
    return n;
}

}  // namespace

// The runtime cannot go on without the variable: like the runtime's own, it ends the process
// when memory or indexes are out.
extern "C" void* __emutls_get_address(EmulatedVariable* v) {
    const uintptr_t n = NumberOf(*v);
    if (!n) std::abort();
    const DWORD last_error = GetLastError();  // TlsGetValue clears it
    ThreadBlock* block = BlockWith(n);
    if (!block) std::abort();
    void*& value = block->values[n - 1];
    if (!value && !(value = NewValue(*v))) std::abort();
    SetLastError(last_error);
    return value;
}

// For variables the compiler left as common symbols: the descriptor takes the largest size and
// alignment asked for.
extern "C" void __emutls_register_common(EmulatedVariable* v, uintptr_t size, uintptr_t align, const void* initial) {
    if (v->size < size) {
        v->size = size;
        v->initial = nullptr;
    }
    if (v->align < align) v->align = align;
    if (initial && v->size == size) v->initial = initial;
}

namespace torvane::component {

void ReleaseThreadStorage() noexcept {
    Locked lock;
    if (g_index == TLS_OUT_OF_INDEXES) return;
    auto* block = static_cast<ThreadBlock*>(TlsGetValue(g_index));
    if (!block) return;
    TlsSetValue(g_index, nullptr);
    Unlink(block);
    FreeBlock(block);
}

void ReleaseAllThreadStorage() noexcept {
    Locked lock;
    while (ThreadBlock* block = g_blocks) {
        Unlink(block);
        FreeBlock(block);
    }
    if (g_index != TLS_OUT_OF_INDEXES) TlsFree(g_index);
    g_index = TLS_OUT_OF_INDEXES;
}

}  // namespace torvane::component
