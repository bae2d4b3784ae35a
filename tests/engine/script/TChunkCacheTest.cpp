#include "engine/script/TChunkCache.h"

#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class TChunkCacheTest : public ::testing::Test
{
protected:
    TChunkCacheTest()
    {
        TChunkCache::Clear();
        luaopen_base(mState);
        luaopen_string(mState);
        lua_settop(mState, 0);
    }
    ~TChunkCacheTest() override
    {
        lua_close(mState);
        TChunkCache::Clear();
    }

    // Loads text under name and runs it; its one result as text, or the load's or the
    // run's error message.
    std::string Run(const char* text, const char* name = "test")
    {
        lua_settop(mState, 0);
        if (TChunkCache::Load(mState, text, std::strlen(text), name) != 0 ||
            lua_pcall(mState, 0, 1, 0) != 0)
            return std::string("error: ") + lua_tostring(mState, -1);
        const char* result = lua_tostring(mState, -1);
        return result != nullptr ? result : "(nil)";
    }

    static bool Holds(const char* text)
    {
        return TChunkCache::Holds(text, std::strlen(text), "test");
    }

    lua_State* mState = lua_open();
};

// A text loaded again runs the kept chunk: the same results, the same name and lines in
// its errors, and nothing kept twice.
TEST_F(TChunkCacheTest, AKeptChunkRunsAsItsText)
{
    const char* text = "local t = { 3, 4 }\nif gFail then error('stop') end\n"
                       "return tostring(t[1] * t[2]) .. string.len('abc')";
    EXPECT_EQ(Run(text), "123");
    EXPECT_EQ(TChunkCache::GetCount(), 1u);
    EXPECT_EQ(Run(text), "123");
    EXPECT_EQ(TChunkCache::GetCount(), 1u);
    lua_pushstring(mState, "gFail");
    lua_pushboolean(mState, 1);
    lua_settable(mState, LUA_GLOBALSINDEX);
    EXPECT_EQ(Run(text, "the chunk"), "error: [string \"the chunk\"]:2: stop");
    // The same text under another name is another chunk.
    EXPECT_EQ(TChunkCache::GetCount(), 2u);
}

TEST_F(TChunkCacheTest, ATextThatDoesNotCompileIsNotKept)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Run("return (", "broken"),
                  "error: [string \"broken\"]:1: unexpected symbol near `<eof>'");
    EXPECT_EQ(TChunkCache::GetCount(), 0u);
}

// The least recently loaded chunks go first when the cache is full.
TEST_F(TChunkCacheTest, TheLeastRecentlyLoadedChunksGoFirst)
{
    const size_t most = TChunkCache::kMostChunks;
    for (size_t i = 0; i < most; ++i)
        Run(("return " + std::to_string(i)).c_str());
    EXPECT_EQ(TChunkCache::GetCount(), most);
    EXPECT_EQ(Run("return 0"), "0"); // now the most recent
    EXPECT_EQ(Run("return 'one more'"), "one more");
    EXPECT_EQ(TChunkCache::GetCount(), most);
    EXPECT_TRUE(Holds("return 0"));
    EXPECT_TRUE(Holds("return 'one more'"));
    EXPECT_FALSE(Holds("return 1"));
    EXPECT_TRUE(Holds("return 2"));
    EXPECT_EQ(Run("return 1"), "1"); // compiled and kept again, for the next in line
    EXPECT_TRUE(Holds("return 1"));
    EXPECT_FALSE(Holds("return 2"));
    EXPECT_LE(TChunkCache::GetBytes(), TChunkCache::kMostBytes);
}

} // namespace
