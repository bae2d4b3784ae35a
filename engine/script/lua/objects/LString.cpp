/*
 * Interns 8-bit and 16-bit strings in the global state's string table, a power-of-two array of
 * chains. Each creation path hashes the units and searches the chain that the low hash bits pick.
 * Only when no string with the same tag, length and units exists does it allocate an object
 * (record, units, one zero unit) and link it at the chain's head. luaS_adopt takes the same path
 * for a block the caller has already filled, and frees that block when an equal string exists. The
 * table doubles once it holds more strings than buckets.
 */
#include "engine/script/lua/objects/LString.h"

#include "engine/script/lua/objects/LLimits.h"
#include "engine/script/lua/objects/LMemory.h"
#include "engine/script/lua/runtime/LState.h"

#include <cstring>

namespace {

// Doubling is allowed only while the bucket count is at most half of this, so the doubled size
// always fits in an int.
constexpr int kMaxStringTableSize = 1073741822;

// Starts from the length and folds in every step-th unit, counting back from the end, with step =
// n / 32 + 1. For n = 100 the step is 4, so units 99, 95, ..., 3 are mixed, 25 in all; an empty
// text hashes to 0.
template <typename Unit> uint32_t HashUnits(const Unit* text, std::size_t n)
{
    uint32_t h = static_cast<uint32_t>(n);
    const std::size_t step = (n >> 5) + 1;
    for (std::size_t i = n; i >= step; i -= step)
        h = h ^ ((h << 5) + (h >> 2) + static_cast<uint32_t>(text[i - 1]));
    return h;
}

std::size_t UnitSize(int tag)
{
    return tag == LUA_TWSTRING ? sizeof(char16_t) : sizeof(char);
}

std::size_t StringObjectSize(int tag, std::size_t length)
{
    return sizeof(LString) + (length + 1) * UnitSize(tag);
}

LString* FindInChain(LStringTable& table, int tag, uint32_t h, const void* units,
                     std::size_t length)
{
    const std::size_t bytes = length * UnitSize(tag);
    // The bucket count is a power of two, so masking with it minus one picks the bucket. The tag
    // check keeps a string and a wstring apart even when their bytes are equal.
    for (LGCObject* o = table.mHash[h & static_cast<uint32_t>(table.mSize - 1)]; o != nullptr;
         o = o->mNext) {
        LString* s = static_cast<LString*>(o);
        if (s->mTag == tag && s->mLength == length && std::memcmp(s + 1, units, bytes) == 0)
            return s;
    }
    return nullptr;
}

// Sets the record of a string object whose text is in place and links it into the table.
LString* LinkString(lua_State* L, LString* s, int tag, uint32_t h, std::size_t length)
{
    s->mTag = static_cast<uint8_t>(tag);
    s->mMarked = 0;
    s->mKeywordIndex = 0;
    s->mHash = h;
    s->mLength = static_cast<uint32_t>(length);
    // The terminating zero unit is one byte or two, by kind; adopted blocks get theirs here too.
    std::memset(reinterpret_cast<char*>(s + 1) + length * UnitSize(tag), 0, UnitSize(tag));
    LStringTable& table = G(L)->mStringTable;
    LGCObject*& head = table.mHash[h & static_cast<uint32_t>(table.mSize - 1)];
    s->mNext = head;
    head = s;
    ++table.mNumUse;
    // The resize comes after the new string is linked, so luaS_resize carries the new head along
    // with the rest.
    if (table.mNumUse > static_cast<uint32_t>(table.mSize) &&
        table.mSize <= kMaxStringTableSize / 2)
        luaS_resize(L, table.mSize * 2);
    return s;
}

// Creates the string object, fills it, then links it: a failed allocation leaves the
// table as it was.
LString* CreateString(lua_State* L, int tag, uint32_t h, const void* units, std::size_t length)
{
    const std::size_t bytes = length * UnitSize(tag);
    // luaM_realloc raises rather than returning null, so s is always a usable block below.
    LString* s = static_cast<LString*>(luaM_realloc(L, nullptr, 0, StringObjectSize(tag, length)));
    if (bytes > 0)
        std::memcpy(s + 1, units, bytes);
    return LinkString(L, s, tag, h, length);
}

LString* Intern(lua_State* L, int tag, uint32_t h, const void* units, std::size_t length)
{
    // Reusing the allocator's size check gives an oversized text the same error and status as any
    // oversized block.
    if (length >= kMaxBlockSize / 2)
        luaM_realloc(L, nullptr, 0, kMaxBlockSize); // raises "block too big"
    if (LString* found = FindInChain(G(L)->mStringTable, tag, h, units, length))
        return found;
    return CreateString(L, tag, h, units, length);
}

} // namespace

std::size_t LString::ObjectSize() const
{
    return StringObjectSize(mTag, mLength);
}

uint32_t luaS_hash(const char* text, std::size_t n)
{
    return HashUnits(reinterpret_cast<const unsigned char*>(text), n);
}

uint32_t luaS_hashwide(const char16_t* text, std::size_t n)
{
    return HashUnits(text, n);
}

LString* luaS_newlstr(lua_State* L, const char* text, std::size_t length)
{
    return Intern(L, LUA_TSTRING, luaS_hash(text, length), text, length);
}

LString* luaS_new(lua_State* L, const char* text)
{
    return luaS_newlstr(L, text, std::strlen(text));
}

LString* luaS_newlwstr(lua_State* L, const char16_t* text, std::size_t count)
{
    return Intern(L, LUA_TWSTRING, luaS_hashwide(text, count), text, count);
}

std::size_t luaS_blocksize(std::size_t length)
{
    return StringObjectSize(LUA_TSTRING, length);
}

LString* luaS_adopt(lua_State* L, LString* block, std::size_t length)
{
    const char* text = reinterpret_cast<const char*>(block + 1);
    const uint32_t h = luaS_hash(text, length);
    // The text already sits in the block, so the lookup compares against it in place. On a match
    // the block is freed with the exact size it was taken with, which the default allocator uses
    // to file small blocks.
    if (LString* found = FindInChain(G(L)->mStringTable, LUA_TSTRING, h, text, length)) {
        luaM_freeblock(L, block, luaS_blocksize(length));
        return found;
    }
    return LinkString(L, block, LUA_TSTRING, h, length);
}

void luaS_resize(lua_State* L, int newSize)
{
    LStringTable& table = G(L)->mStringTable;
    // The new buckets are taken first, so a failed allocation raises with the old table intact.
    // Each string moves by its stored hash, so no text is hashed again.
    LGCObject** buckets = luaM_newvector<LGCObject*>(L, static_cast<std::size_t>(newSize));
    for (int i = 0; i < newSize; ++i)
        buckets[i] = nullptr;
    for (int i = 0; i < table.mSize; ++i) {
        LGCObject* o = table.mHash[i];
        while (o != nullptr) {
            LGCObject* next = o->mNext;
            const uint32_t h = static_cast<LString*>(o)->mHash & static_cast<uint32_t>(newSize - 1);
            o->mNext = buckets[h];
            buckets[h] = o;
            o = next;
        }
    }
    luaM_freevector(L, table.mHash, static_cast<std::size_t>(table.mSize));
    table.mSize = newSize;
    table.mHash = buckets;
}

void luaS_freestring(lua_State* L, LString* s)
{
    --G(L)->mStringTable.mNumUse;
    // ObjectSize rebuilds the allocated size from the record's tag and length.
    luaM_freeblock(L, s, s->ObjectSize());
}

void luaS_freeall(lua_State* L)
{
    LStringTable& table = G(L)->mStringTable;
    for (int i = 0; i < table.mSize; ++i) {
        LGCObject* o = table.mHash[i];
        while (o != nullptr) {
            // The next link is read before the string is freed, because freeing the string ends
            // its mNext.
            LGCObject* next = o->mNext;
            luaS_freestring(L, static_cast<LString*>(o));
            o = next;
        }
        table.mHash[i] = nullptr;
    }
    luaM_freevector(L, table.mHash, static_cast<std::size_t>(table.mSize));
    table.mHash = nullptr;
    table.mSize = 0;
}
