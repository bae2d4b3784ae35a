#include "engine/script/lua/objects/LMemory.h"

#include "engine/script/lua/objects/LLimits.h"
#include "engine/script/lua/runtime/LErrorUnwind.h"
#include "engine/script/lua/runtime/LRunError.h"
#include "engine/script/lua/runtime/LState.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's manual poisoning, which its run-time library provides (declared
// here rather than through its header, a system header).
extern "C" void __asan_poison_memory_region(void const volatile* addr, std::size_t size);
extern "C" void __asan_unpoison_memory_region(void const volatile* addr, std::size_t size);
#define VELMORA_POISON(block, size) __asan_poison_memory_region(block, size)
#define VELMORA_UNPOISON(block, size) __asan_unpoison_memory_region(block, size)
#else
#define VELMORA_POISON(block, size) ((void)(block), (void)(size))
#define VELMORA_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

// The default allocation function keeps the small blocks that scripts free for the next
// requests of the same size class, one cache per thread: a script makes and drops
// closures, upvalues, short strings and small tables by the hundred thousand, and the C
// library's allocator took several times the interpreter's own work for each of them
// (its per-thread cache holds only seven blocks of a size, and a collection frees
// hundreds at once). Small blocks come from the C library at the full size of their
// class, so any block of a class serves any request of it; the size a block is freed
// or resized with (which the interpreter always knows exactly) names its class. Each
// class keeps at most kCachedBytesPerClass; what is freed beyond goes back to the C
// library, and a thread's cache is given back when the thread ends. Cached blocks are
// poisoned for AddressSanitizer, so a use after free is still caught.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestCached = 256;
constexpr int kClassCount = static_cast<int>(kLargestCached / kGranule);
constexpr std::size_t kCachedBytesPerClass = 64 * 1024;

bool IsCached(std::size_t size)
{
    return size != 0 && size <= kLargestCached;
}

int SizeClass(std::size_t size)
{
    return static_cast<int>((size - 1) / kGranule);
}

std::size_t ClassSize(int sizeClass)
{
    return static_cast<std::size_t>(sizeClass + 1) * kGranule;
}

struct LFreeBlock
{
    LFreeBlock* mNext;
};

enum class LCacheState : uint8_t
{
    kUnused, // nothing cached yet: the first block given starts the thread's clean-up
    kOpen,
    kClosed, // the thread is ending: blocks freed now go straight back
};

// Trivially destructible, so that reaching it costs no guard: LCacheCloser empties it
// when the thread ends.
struct LBlockCache
{
    LFreeBlock* mHeads[kClassCount];
    uint32_t mRoom[kClassCount]; // blocks each class may still take in
    LCacheState mState;
};

thread_local LBlockCache tBlockCache;

void CloseBlockCache()
{
    LBlockCache& cache = tBlockCache;
    cache.mState = LCacheState::kClosed;
    for (int c = 0; c < kClassCount; ++c) {
        while (cache.mHeads[c] != nullptr) {
            LFreeBlock* block = cache.mHeads[c];
            VELMORA_UNPOISON(block, ClassSize(c));
            cache.mHeads[c] = block->mNext;
            std::free(block);
        }
    }
}

struct LCacheCloser
{
    ~LCacheCloser() { CloseBlockCache(); }
};

void OpenBlockCache()
{
    thread_local LCacheCloser closer;
    (void)closer;
    LBlockCache& cache = tBlockCache;
    for (int c = 0; c < kClassCount; ++c)
        cache.mRoom[c] = static_cast<uint32_t>(kCachedBytesPerClass / ClassSize(c));
    cache.mState = LCacheState::kOpen;
}

inline void* TakeSmall(std::size_t size)
{
    const int c = SizeClass(size);
    LBlockCache& cache = tBlockCache;
    LFreeBlock* block = cache.mHeads[c];
    if (block == nullptr)
        return std::malloc(ClassSize(c));
    VELMORA_UNPOISON(block, ClassSize(c));
    cache.mHeads[c] = block->mNext;
    ++cache.mRoom[c];
    return block;
}

inline void GiveSmall(void* block, std::size_t size)
{
    const int c = SizeClass(size);
    LBlockCache& cache = tBlockCache;
    if (cache.mState != LCacheState::kOpen) [[unlikely]] {
        if (cache.mState == LCacheState::kClosed) {
            std::free(block);
            return;
        }
        OpenBlockCache();
    }
    if (cache.mRoom[c] == 0) {
        std::free(block);
        return;
    }
    auto* freed = static_cast<LFreeBlock*>(block);
    freed->mNext = cache.mHeads[c];
    cache.mHeads[c] = freed;
    --cache.mRoom[c];
    VELMORA_POISON(block, ClassSize(c));
}

void* ReallocOrFree(void*, void* block, std::size_t oldSize, std::size_t newSize, int, int)
{
    const bool oldCached = block != nullptr && IsCached(oldSize);
    if (newSize == 0) {
        if (oldCached)
            GiveSmall(block, oldSize);
        else
            std::free(block);
        return nullptr;
    }
    if (block == nullptr)
        return IsCached(newSize) ? TakeSmall(newSize) : std::malloc(newSize);
    const bool newCached = IsCached(newSize);
    if (!oldCached && !newCached)
        return std::realloc(block, newSize);
    if (oldCached && newCached && SizeClass(oldSize) == SizeClass(newSize))
        return block;
    void* moved = newCached ? TakeSmall(newSize) : std::malloc(newSize);
    if (moved == nullptr)
        return nullptr; // the old block stays as it was
    std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
    if (oldCached)
        GiveSmall(block, oldSize);
    else
        std::free(block);
    return moved;
}

LuaAllocFunction sDefaultAlloc = &ReallocOrFree;
void* sDefaultAllocUd = nullptr;

} // namespace

void luaM_setdefaultallocator(LuaAllocFunction function, void* ud)
{
    sDefaultAlloc = function != nullptr ? function : &ReallocOrFree;
    sDefaultAllocUd = function != nullptr ? ud : nullptr;
}

LuaAllocFunction luaM_defaultallocator()
{
    return sDefaultAlloc;
}

void* luaM_defaultallocatorud()
{
    return sDefaultAllocUd;
}

namespace {

// luaM_realloc through the state's allocation function.
[[gnu::noinline]] void* ReallocThroughFunction(lua_State* L, void* block, std::size_t oldSize,
                                               std::size_t newSize)
{
    if (newSize >= kMaxBlockSize)
        luaG_runerror(L, "memory allocation error: block too big");
    LGlobalState* g = G(L);
    void* result = g->mAlloc(g->mAllocUd, block, oldSize, newSize, 0, L->mAllocTag);
    if (result == nullptr && newSize > 0)
        luaD_throw(L, LUA_ERRMEM);
    g->mBytesInUse += static_cast<uint32_t>(newSize) - static_cast<uint32_t>(oldSize);
    return result;
}

} // namespace

void* luaM_realloc(lua_State* L, void* block, std::size_t oldSize, std::size_t newSize)
{
    // The default function's commonest cases, a cached block taken or given back, go
    // without the call through the pointer (and its register saves).
    LGlobalState* g = G(L);
    if (g->mAlloc == &ReallocOrFree) {
        LBlockCache& cache = tBlockCache;
        if (newSize == 0) {
            if (block != nullptr && IsCached(oldSize)) {
                const int c = SizeClass(oldSize);
                if (cache.mState == LCacheState::kOpen && cache.mRoom[c] != 0) {
                    auto* freed = static_cast<LFreeBlock*>(block);
                    freed->mNext = cache.mHeads[c];
                    cache.mHeads[c] = freed;
                    --cache.mRoom[c];
                    VELMORA_POISON(block, ClassSize(c));
                    g->mBytesInUse -= static_cast<uint32_t>(oldSize);
                    return nullptr;
                }
            }
        } else if (block == nullptr && IsCached(newSize)) {
            const int c = SizeClass(newSize);
            if (LFreeBlock* taken = cache.mHeads[c]) {
                VELMORA_UNPOISON(taken, ClassSize(c));
                cache.mHeads[c] = taken->mNext;
                ++cache.mRoom[c];
                g->mBytesInUse += static_cast<uint32_t>(newSize);
                return taken;
            }
        }
    }
    return ReallocThroughFunction(L, block, oldSize, newSize);
}

void* luaM_growaux(lua_State* L, void* block, int* size, std::size_t elementSize, int limit,
                   const char* message)
{
    constexpr int kMinSize = 4;
    int newSize;
    if (*size >= limit / 2) {
        if (*size >= limit - kMinSize)
            luaG_runerror(L, "%s", message);
        newSize = limit;
    } else {
        newSize = *size * 2;
        if (newSize < kMinSize)
            newSize = kMinSize;
    }
    void* grown = luaM_realloc(L, block, static_cast<std::size_t>(*size) * elementSize,
                               static_cast<std::size_t>(newSize) * elementSize);
    *size = newSize;
    return grown;
}
