#include "engine/script/lua/objects/LMemory.h"

#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// Fills a block with a pattern that names its size, and checks it is still there.
void Fill(void* block, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(i * 7 + size);
}

bool Holds(const void* block, std::size_t size, std::size_t filledSize)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<const unsigned char*>(block)[i] !=
            static_cast<unsigned char>(i * 7 + filledSize))
            return false;
    }
    return true;
}

TEST(LMemoryTest, DefaultAllocatorKeepsTheContentAcrossEveryKindOfResize)
{
    const LuaAllocFunction alloc = luaM_defaultallocator();
    void* ud = luaM_defaultallocatorud();
    // Sizes inside one class, across class edges, and between small and large blocks.
    const struct
    {
        std::size_t mFrom;
        std::size_t mTo;
    } cases[] = {{1, 16},    {16, 17},   {17, 16},  {40, 48},   {48, 40},    {100, 256},
                 {256, 257}, {257, 256}, {8, 4000}, {4000, 8},  {300, 5000}, {5000, 300},
                 {24, 24},   {255, 1},   {1, 255},  {64, 1024}, {1024, 64}};
    for (const auto& c : cases) {
        void* block = alloc(ud, nullptr, 0, c.mFrom, 0, 0);
        ASSERT_NE(block, nullptr);
        Fill(block, c.mFrom);
        void* resized = alloc(ud, block, c.mFrom, c.mTo, 0, 0);
        ASSERT_NE(resized, nullptr);
        const std::size_t kept = c.mFrom < c.mTo ? c.mFrom : c.mTo;
        EXPECT_TRUE(Holds(resized, kept, c.mFrom)) << c.mFrom << " -> " << c.mTo;
        Fill(resized, c.mTo); // the whole new size is usable
        EXPECT_EQ(alloc(ud, resized, c.mTo, 0, 0, 0), nullptr);
    }
}

TEST(LMemoryTest, DefaultAllocatorHandsOutDistinctLiveBlocks)
{
    const LuaAllocFunction alloc = luaM_defaultallocator();
    void* ud = luaM_defaultallocatorud();
    // Freed small blocks are used again; live ones never twice.
    void* blocks[64];
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 64; ++i) {
            const std::size_t size = static_cast<std::size_t>(8 + (i % 5) * 30);
            blocks[i] = alloc(ud, nullptr, 0, size, 0, 0);
            ASSERT_NE(blocks[i], nullptr);
            Fill(blocks[i], size);
        }
        for (int i = 0; i < 64; ++i) {
            const std::size_t size = static_cast<std::size_t>(8 + (i % 5) * 30);
            EXPECT_TRUE(Holds(blocks[i], size, size)) << "block " << i << " was overwritten";
            alloc(ud, blocks[i], size, 0, 0, 0);
        }
    }
}

// An allocation function that remembers the size of every live block and counts each
// free or resize that names another size: the default allocation function files small
// blocks by the size they are freed with, so the interpreter must always pass the exact
// size a block was given.
struct LSizeLedger
{
    std::map<void*, std::size_t> mLive;
    int mWrongSizes = 0;
    int mUnknownBlocks = 0;

    static void* Alloc(void* ud, void* block, std::size_t oldSize, std::size_t newSize, int, int)
    {
        auto* ledger = static_cast<LSizeLedger*>(ud);
        if (block != nullptr) {
            const auto found = ledger->mLive.find(block);
            if (found == ledger->mLive.end())
                ++ledger->mUnknownBlocks;
            else if (found->second != oldSize)
                ++ledger->mWrongSizes;
            if (found != ledger->mLive.end())
                ledger->mLive.erase(found);
        }
        if (newSize == 0) {
            std::free(block);
            return nullptr;
        }
        void* result = std::realloc(block, newSize);
        ledger->mLive[result] = newSize;
        return result;
    }
};

TEST(LMemoryTest, TheInterpreterFreesAndResizesEveryBlockWithItsExactSize)
{
    LSizeLedger ledger;
    const LuaAllocFunction oldAlloc = luaM_defaultallocator();
    void* oldUd = luaM_defaultallocatorud();
    luaM_setdefaultallocator(&LSizeLedger::Alloc, &ledger);
    lua_State* L = lua_open();
    luaM_setdefaultallocator(oldAlloc, oldUd);
    ASSERT_NE(L, nullptr);
    luaopen_base(L);
    luaopen_string(L);
    luaopen_table(L);
    // Every kind of object, growing and shrinking tables, stacks and call frames,
    // coroutines, errors, wide strings, buffers and collections.
    const std::string code = R"(
        local function counter(step) local n = 0 return function() n = n + step return n end end
        local kept = {}
        for i = 1, 300 do
            local c = counter(i) c()
            kept[i] = {c, tostring(i) .. "x", L"w" .. i, string.rep("ab", i)}
            kept[i].name = string.format("%d:%s", i, "v")
        end
        for i = 300, 1, -1 do kept[i] = nil end
        local deep
        deep = function(n) if n == 0 then return 0 end return 1 + deep(n - 1) end
        deep(500)
        local co = coroutine.wrap(function(a)
            local s = "" for i = 1, a do s = s .. i coroutine.yield(s) end end)
        for i = 1, 20 do co(20) end
        local ok = pcall(function() local t = setmetatable({}, {__index = function() error("x") end}) return t.y end)
        local words = {}
        for w in string.gfind(string.rep("one two three ", 50), "%a+") do table.insert(words, w) end
        table.sort(words, function(a, b) return a > b end)
        local joined = table.concat(words, ",")
        local h = {} for i = 1, 200 do h[i + 0.5] = i h["k" .. i] = i end
        for k in pairs(h) do h[k] = nil end
        collectgarbage()
        return string.len(joined)
    )";
    ASSERT_EQ(luaL_loadbuffer(L, code.data(), code.size(), "=sizes"), 0) << lua_tostring(L, -1);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
    EXPECT_GT(lua_tonumber(L, -1), 0);
    lua_close(L);
    EXPECT_EQ(ledger.mWrongSizes, 0);
    EXPECT_EQ(ledger.mUnknownBlocks, 0);
    EXPECT_TRUE(ledger.mLive.empty()) << ledger.mLive.size() << " blocks left after closing";
}

} // namespace
