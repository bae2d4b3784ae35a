/*
 * Compiles source with luaY_compilebuffer and writes it with luaU_dump through AppendChunkBytes
 * into a std::string, whose bytes the tests compare or search. Each test gets a fresh state from
 * SetUp, closed in TearDown. The checks cover the fixed header, the layout of number, narrow and
 * wide string constants, the source name written once for a nested function, and a writer's
 * nonzero status ending the dump.
 */
#include "engine/script/lua/chunk/LChunkDumper.h"

#include "engine/script/lua/chunk/LChunkFormat.h"
#include "engine/script/lua/compiler/LChunkCompiler.h"
#include "engine/script/lua/runtime/LState.h"
#include "tests/engine/script/lua/chunk/ChunkBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LChunkDumperTest : public ::testing::Test
{
protected:
    void SetUp() override { mL = lua_open(); }
    void TearDown() override { lua_close(mL); }

    // Compiles source and dumps it; fails the test when either step fails.
    std::string DumpSource(const std::string& source)
    {
        const LCompileResult compiled =
            luaY_compilebuffer(mL, source.data(), source.size(), "=dumped");
        EXPECT_EQ(compiled.mStatus, 0) << compiled.mMessage;
        std::string chunk;
        // On a failed compile the dump is skipped and an empty string returned, with the
        // compiler's message attached to the failure.
        if (compiled.mStatus == 0) {
            EXPECT_EQ(luaU_dump(mL, compiled.mProto, AppendChunkBytes, &chunk), 0);
        }
        return chunk;
    }

    lua_State* mL = nullptr;
};

TEST_F(LChunkDumperTest, HeaderIsFixed)
{
    const std::string chunk = DumpSource("return 1");
    const unsigned char expected[] = {0x1b, 'L',  'u',  'a',  0x50, 0x01, 4,    4,
                                      4,    6,    8,    9,    9,    8,    0xb6, 0x09,
                                      0x93, 0x68, 0xe7, 0xf5, 0x7d, 0x41};
    ASSERT_GE(chunk.size(), sizeof expected);
    EXPECT_EQ(chunk.substr(0, sizeof expected),
              std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_EQ(luaU_endianness(), 1);
}

TEST_F(LChunkDumperTest, ConstantsOfEveryType)
{
    const std::string chunk = DumpSource("local a, b = nil, 0.5 return 'text', a, b");
    const std::string number("\x03\x00\x00\x00\x00\x00\x00\xe0\x3f", 9);
    const std::string text("\x04\x05\x00\x00\x00text\x00", 10);
    EXPECT_NE(chunk.find(number), std::string::npos);
    EXPECT_NE(chunk.find(text), std::string::npos);
}

TEST_F(LChunkDumperTest, WideConstantLayout)
{
    const std::string chunk = DumpSource("return L\"\\x263AA\"");
    const std::string expected("\x09\x03\x00\x00\x00\x3a\x26\x41\x00\x00\x00", 11);
    EXPECT_NE(chunk.find(expected), std::string::npos);
}

TEST_F(LChunkDumperTest, NestedFunctionsShareTheSourceOnce)
{
    const std::string chunk = DumpSource("local function f() return 1 end return f");
    size_t count = 0;
    // Counts every occurrence of the chunk name, starting each search one past the last hit.
    for (size_t at = chunk.find("=dumped"); at != std::string::npos;
         at = chunk.find("=dumped", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST_F(LChunkDumperTest, WriterStatusStopsTheDump)
{
    const LCompileResult compiled = luaY_compilebuffer(mL, "return 1", 8, "=x");
    ASSERT_EQ(compiled.mStatus, 0);
    int calls = 0;
    // A writer returning nonzero on its first call must end the dump there. It is called once, and
    // luaU_dump returns that same 7.
    auto stopAtOnce = [](lua_State*, const void*, size_t, void* data) -> int {
        ++*static_cast<int*>(data);
        return 7;
    };
    EXPECT_EQ(luaU_dump(mL, compiled.mProto, stopAtOnce, &calls), 7);
    EXPECT_EQ(calls, 1);
}

} // namespace
