/*
 * Builds binary chunks byte by byte from hand-written function records, loads them with
 * luaL_loadbuffer, and checks what the loader accepts, runs or refuses, and with which message.
 * TRecord describes one function and its nested functions. TChunkBuilder writes the header, then
 * walks the record depth first in either byte order. Most tests damage one byte or one field of a
 * chunk that loads, and expect one exact error. Others round-trip compiled source through
 * lua_dump. Every test runs on a fresh lua_State opened and closed by the fixture.
 */
#include "engine/script/lua/chunk/LChunkLoader.h"

#include "engine/script/lua/LuaAux.h"
#include "tests/engine/script/lua/chunk/ChunkBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Instruction words in the interpreter's numbering (opcode bits 0-5, C 6-14, B 15-23,
// A 24-31, Bx 6-23).
constexpr uint32_t kOpLoadK = 1;
constexpr uint32_t kOpLoadBool = 2;
constexpr uint32_t kOpGetUpval = 4;
constexpr uint32_t kOpCall = 29;
constexpr uint32_t kOpReturn = 31;
constexpr uint32_t kOpSetList = 35;
constexpr uint32_t kOpSetListO = 36;
constexpr uint32_t kOpClosure = 38;

// Packs the fields at the shifts listed above: Return(0, 1) is 31 | 1 << 15 = 32799. Nothing masks
// the values, so each must fit its field width.
uint32_t Abc(uint32_t op, uint32_t a, uint32_t b, uint32_t c)
{
    return op | (c << 6) | (b << 15) | (a << 24);
}
// Bx takes bits 6-23, the space B and C otherwise share: LoadK(0, 3) is 1 | 3 << 6 = 193.
uint32_t ABx(uint32_t op, uint32_t a, uint32_t bx)
{
    return op | (bx << 6) | (a << 24);
}
uint32_t LoadK(uint32_t a, uint32_t bx)
{
    return ABx(kOpLoadK, a, bx);
}
// B is the result count plus one: Return(0, 1) hands back nothing, and Return(0, 2) hands back R0.
uint32_t Return(uint32_t a, uint32_t b)
{
    return Abc(kOpReturn, a, b, 0);
}

// A function record as the chunk format lays it out, written by hand so that tests can
// make any variant, in either byte order.
struct TRecord
{
    // mType picks which field Function writes: 3 writes mNumber, 4 writes mText, 9 writes mWide as
    // 16-bit units, and any other type writes only its type byte. mAbsent writes a string or wide
    // string as a bare zero length.
    struct TConstant
    {
        uint8_t mType;
        double mNumber;
        std::string mText;
        std::u16string mWide;
        bool mAbsent;
    };
    // When false, the source goes out as a length of 0 with no text.
    bool mHasSource = true;
    std::string mSource = "=test";
    int32_t mLineDefined = 0;
    uint8_t mNumUpvalues = 0;
    uint8_t mNumParams = 0;
    uint8_t mIsVararg = 0;
    // Two registers, enough for the R0 that ReturnsConstant uses; the damage tests measure
    // registers and parameters against this.
    uint8_t mMaxStackSize = 2;
    std::vector<int32_t> mLineInfo;
    std::vector<std::string> mUpvalueNames;
    int32_t mUpvalueNameCount = -1; // -1: the size of mUpvalueNames
    std::vector<TConstant> mConstants;
    std::vector<TRecord> mProtos;
    // A lone return of no values, so a default record is already a valid function.
    std::vector<uint32_t> mCode = {Return(0, 1)};
};

class TChunkBuilder
{
public:
    explicit TChunkBuilder(bool littleEndian = true) : mLittle(littleEndian) {}

    // Signature at bytes 0-3, version 0x50 at 4, byte-order flag at 5, then eight sizes at 6-13
    // (int, size_t, Instruction, OP, A, B, C, number). The test number follows at 14-21 and the
    // main function starts at 22; RefusesDamagedHeaders patches these offsets.
    std::string Build(const TRecord& main)
    {
        // assign replaces any earlier output, so one builder can build again.
        mOut.assign("\x1bLua", 4);
        Byte(0x50);
        Byte(mLittle ? 1 : 0);
        for (uint8_t size : {4, 4, 4, 6, 8, 9, 9, 8})
            Byte(size);
        // The loader reads this back in the declared byte order and compares it; changing its last
        // byte (offset 21) gives "unknown number format".
        Number(31415926.535897933);
        Function(main);
        return mOut;
    }

private:
    void Byte(uint8_t b) { mOut.push_back(static_cast<char>(b)); }
    // Writes the low `bytes` bytes of value: Int(1) gives 01 00 00 00 little-endian and 00 00 00
    // 01 big-endian.
    void Unsigned(uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            Byte(static_cast<uint8_t>(value >> (8 * (mLittle ? i : bytes - 1 - i))));
    }
    // Negative values go out as their two's-complement bits, so -1 is ff ff ff ff, which the
    // loader rejects as "bad integer".
    void Int(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    // Copies the double's bits into an integer so that the chosen byte order applies to all eight
    // bytes.
    void Number(double value)
    {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        Unsigned(bits, 8);
    }
    // The length counts the trailing zero: "=test" writes 6, then five characters and a 0 byte. An
    // absent string is a length of 0 alone.
    void String(const std::string& s, bool present = true)
    {
        if (!present) {
            Int(0);
            return;
        }
        Int(static_cast<int32_t>(s.size() + 1));
        mOut.append(s);
        Byte(0);
    }
    // The field order must match what the loader reads: source, line, four bytes, line info, local
    // count, upvalue names, constants, nested functions (recursively), then code.
    void Function(const TRecord& f)
    {
        String(f.mSource, f.mHasSource);
        Int(f.mLineDefined);
        Byte(f.mNumUpvalues);
        Byte(f.mNumParams);
        Byte(f.mIsVararg);
        Byte(f.mMaxStackSize);
        Int(static_cast<int32_t>(f.mLineInfo.size()));
        for (int32_t line : f.mLineInfo)
            Int(line);
        // Local variable records are never written, so every record claims none.
        Int(0); // locals
        // A non-negative mUpvalueNameCount replaces the count, while every entry of mUpvalueNames
        // is still written after it. This lets a test make the count and the names disagree.
        Int(f.mUpvalueNameCount >= 0 ? f.mUpvalueNameCount
                                     : static_cast<int32_t>(f.mUpvalueNames.size()));
        for (const std::string& name : f.mUpvalueNames)
            String(name);
        Int(static_cast<int32_t>(f.mConstants.size()));
        for (const TRecord::TConstant& k : f.mConstants) {
            Byte(k.mType);
            if (k.mType == 3)
                Number(k.mNumber);
            else if (k.mType == 4)
                String(k.mText, !k.mAbsent);
            else if (k.mType == 9) {
                // Wide lengths count 16-bit units plus the terminator: a two-unit string writes 3,
                // then 2 bytes per unit and a zero unit.
                Int(k.mAbsent ? 0 : static_cast<int32_t>(k.mWide.size() + 1));
                if (!k.mAbsent) {
                    for (char16_t c : k.mWide)
                        Unsigned(c, 2);
                    Unsigned(0, 2);
                }
            }
        }
        Int(static_cast<int32_t>(f.mProtos.size()));
        for (const TRecord& p : f.mProtos)
            Function(p);
        Int(static_cast<int32_t>(f.mCode.size()));
        for (uint32_t word : f.mCode)
            Unsigned(word, 4);
    }

    bool mLittle;
    std::string mOut;
};

// A record returning its one constant.
TRecord ReturnsConstant(TRecord::TConstant constant)
{
    // LoadK(0, 0) puts constant 0 in R0 and Return(0, 2) hands it back; the default stack of 2
    // covers R0.
    TRecord f;
    f.mConstants = {constant};
    f.mCode = {LoadK(0, 0), Return(0, 2)};
    return f;
}

class LChunkLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override { mL = lua_open(); }
    void TearDown() override { lua_close(mL); }

    // Loads a chunk named "=test"; "" on success, else the error message.
    std::string Load(const std::string& chunk)
    {
        // With the name "=test", messages read "... in test": the leading '=' is dropped, as
        // ChunkNames shows.
        const int status = luaL_loadbuffer(mL, chunk.data(), chunk.size(), "=test");
        std::string message;
        if (status != 0) {
            const char* text = lua_tostring(mL, -1);
            message = text ? text : "(no message)";
        }
        // Empties the stack on success and failure alike. This also drops anything a test pushed
        // before calling Load.
        lua_settop(mL, 0);
        return message;
    }

    lua_State* mL = nullptr;
};

TEST_F(LChunkLoaderTest, LoadsHandBuiltChunksInBothByteOrders)
{
    // Every multi-byte field, including the double and the 16-bit wide units, must decode the same
    // under either flag.
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        TRecord f = ReturnsConstant({9, 0, "",
                                     u"\x263A"
                                     u"A",
                                     false});
        const std::string chunk = TChunkBuilder(little).Build(f);
        ASSERT_EQ(luaL_loadbuffer(mL, chunk.data(), chunk.size(), "=test"), 0)
            << lua_tostring(mL, -1);
        ASSERT_EQ(lua_pcall(mL, 0, 1, 0), 0);
        ASSERT_EQ(lua_type(mL, -1), LUA_TWSTRING);
        // For a wide string the length counts 16-bit units: two here.
        ASSERT_EQ(lua_strlen(mL, -1), 2u);
        const char16_t* text = lua_towstring(mL, -1);
        EXPECT_EQ(text[0], 0x263A);
        EXPECT_EQ(text[1], u'A');
        lua_settop(mL, 0);

        f = ReturnsConstant({3, 2.5, "", u"", false});
        const std::string numberChunk = TChunkBuilder(little).Build(f);
        ASSERT_EQ(luaL_loadbuffer(mL, numberChunk.data(), numberChunk.size(), "=test"), 0);
        ASSERT_EQ(lua_pcall(mL, 0, 1, 0), 0);
        EXPECT_EQ(lua_tonumber(mL, -1), 2.5);
        lua_settop(mL, 0);
    }
}

TEST_F(LChunkLoaderTest, RefusesDamagedHeaders)
{
    // Each case patches one byte of this chunk, so each failure comes from that byte alone.
    const std::string good = TChunkBuilder().Build(TRecord());
    ASSERT_EQ(Load(good), "");
    struct TCase
    {
        size_t mOffset;
        uint8_t mByte;
        const char* mMessage;
    };
    const TCase cases[] = {
        {1, 'X', "bad signature in test"},
        {0 + 3, 'A', "bad signature in test"},
        {4, 0x51, "test too new: read version 5.1; expected at most 5.0"},
        {4, 0x40, "test too old: read version 4.0; expected at least 5.0"},
        {6, 8, "virtual machine mismatch in test: size of int is 4 but read 8"},
        {7, 8, "virtual machine mismatch in test: size of size_t is 4 but read 8"},
        {8, 2, "virtual machine mismatch in test: size of Instruction is 4 but read 2"},
        {9, 7, "virtual machine mismatch in test: size of OP is 6 but read 7"},
        {10, 9, "virtual machine mismatch in test: size of A is 8 but read 9"},
        {11, 8, "virtual machine mismatch in test: size of B is 9 but read 8"},
        {12, 10, "virtual machine mismatch in test: size of C is 9 but read 10"},
        {13, 4, "virtual machine mismatch in test: size of number is 8 but read 4"},
        {21, 0x42, "unknown number format in test"},
    };
    for (const TCase& c : cases) {
        std::string bad = good;
        bad[c.mOffset] = static_cast<char>(c.mByte);
        EXPECT_EQ(Load(bad), c.mMessage) << "offset " << c.mOffset;
    }
}

TEST_F(LChunkLoaderTest, RefusesDamagedFunctionRecords)
{
    struct TCase
    {
        const char* mName;
        std::function<void(TRecord&)> mDamage;
        const char* mMessage;
    };
    const TCase cases[] = {
        {"negative line", [](TRecord& f) { f.mLineDefined = -1; }, "bad integer in test"},
        {"negative line entry", [](TRecord& f) { f.mLineInfo = {-5}; }, "bad integer in test"},
        {"upvalue names",
         [](TRecord& f) {
             // Two names against one declared upvalue; the message reports both counts.
             f.mNumUpvalues = 1;
             f.mUpvalueNames = {"a", "b"};
         },
         "bad nupvalues in test: read 2; expected 1"},
        {"constant type 5",
         [](TRecord& f) {
             f.mConstants = {{5, 0, "", u"", false}};
         },
         "bad constant type (5) in test"},
        {"absent string constant",
         [](TRecord& f) {
             // A string of length 0 has no room for its terminator and is refused as bad code, not
             // as a short read.
             f.mConstants = {{4, 0, "", u"", true}};
         },
         "bad code in test"},
        {"absent wide constant",
         [](TRecord& f) {
             f.mConstants = {{9, 0, "", u"", true}};
         },
         "bad code in test"},
        {"no return at the end", [](TRecord& f) { f.mCode = {LoadK(0, 0)}; }, "bad code in test"},
        {"constant index out of range",
         [](TRecord& f) {
             // Constant index 3, while only constant 0 exists.
             f.mCode = {LoadK(0, 3), Return(0, 1)};
         },
         "bad code in test"},
        {"register out of range",
         [](TRecord& f) {
             // R5 against a stack of two registers.
             f.mCode = {LoadK(5, 0), Return(0, 1)};
         },
         "bad code in test"},
        {"stack too big", [](TRecord& f) { f.mMaxStackSize = 251; }, "bad code in test"},
        {"parameters beyond the stack", [](TRecord& f) { f.mNumParams = 3; }, "bad code in test"},
        {"empty code", [](TRecord& f) { f.mCode.clear(); }, "bad code in test"},
        {"lines do not match code",
         [](TRecord& f) {
             // Three line entries for two instructions; a matching count, as in
             // EveryTruncationEndsTheFile, loads.
             f.mLineInfo = {1, 2, 3};
         },
         "bad code in test"},
        {"bad nested function",
         [](TRecord& f) {
             // The child ends without a return, and its error fails the whole chunk.
             TRecord child;
             child.mCode = {LoadK(0, 0)};
             f.mProtos = {child};
         },
         "bad code in test"},
        // The chunk's closure has no upvalues to read.
        {"main function with an upvalue",
         [](TRecord& f) {
             // The record declares one upvalue, but the loaded main closure has none to give
             // GETUPVAL.
             f.mNumUpvalues = 1;
             f.mCode = {Abc(kOpGetUpval, 0, 0, 0), Return(0, 2)};
         },
         "bad code in test"},
        // The first call returns nothing, so the top is at R0; the second call's
        // function lies above it and its open argument list would start past the top.
        {"open results taken from above them",
         [](TRecord& f) {
             f.mMaxStackSize = 3;
             f.mProtos = {TRecord()};
             // Two closures of an empty function in R0 and R1. CALL R0 passes no arguments (B 1)
             // and keeps open results (C 0); CALL R1 takes its arguments up to the top (B 0).
             f.mCode = {ABx(kOpClosure, 0, 0), ABx(kOpClosure, 1, 0), Abc(kOpCall, 0, 1, 0),
                        Abc(kOpCall, 1, 0, 1), Return(0, 1)};
         },
         "bad code in test"},
    };
    for (const TCase& c : cases) {
        // Every case starts from a valid record that returns the number 1, so each error comes
        // from its damage alone.
        TRecord f = ReturnsConstant({3, 1, "", u"", false});
        c.mDamage(f);
        EXPECT_EQ(Load(TChunkBuilder().Build(f)), c.mMessage) << c.mName;
    }
}

// Code the verifier passes may still meet values of types it cannot know: the
// instruction refuses them with a script error when it runs.
TEST_F(LChunkLoaderTest, LoadedCodeRaisesOnValuesOfTheWrongType)
{
    struct TCase
    {
        const char* mName;
        std::vector<uint32_t> mCode;
    };
    const TCase cases[] = {
        {"list fill of a boolean",
         {Abc(kOpLoadBool, 0, 1, 0), ABx(kOpSetList, 0, 0), Return(0, 1)}},
        {"open list fill of a number", {LoadK(0, 0), ABx(kOpSetListO, 0, 0), Return(0, 1)}},
    };
    for (const TCase& c : cases) {
        // The number constant keeps the LoadK(0, 0) of the second case in range.
        TRecord f = ReturnsConstant({3, 1, "", u"", false});
        f.mCode = c.mCode;
        const std::string chunk = TChunkBuilder().Build(f);
        ASSERT_EQ(luaL_loadbuffer(mL, chunk.data(), chunk.size(), "=test"), 0) << c.mName;
        // The verifier let this code through, so the failure shows only when it runs.
        ASSERT_NE(lua_pcall(mL, 0, 0, 0), 0) << c.mName;
        EXPECT_NE(std::string(lua_tostring(mL, -1)).find("attempt to index"), std::string::npos)
            << c.mName << ": " << lua_tostring(mL, -1);
        lua_settop(mL, 0);
    }
}

TEST_F(LChunkLoaderTest, HugeCountsWithoutDataEndTheFileInsteadOfAllocating)
{
    const std::string good = TChunkBuilder().Build(TRecord());
    // The main record: source size and text ("=test"), line, four bytes, then the
    // line-info count at offset 22 + 4 + 6 + 4 + 4.
    const size_t countOffsets[] = {22, 40};
    for (size_t offset : countOffsets) {
        std::string bad = good;
        // Writes 0x7fffffff little-endian. The loader reports end of file instead of first
        // allocating that many entries.
        bad[offset] = '\xff';
        bad[offset + 1] = '\xff';
        bad[offset + 2] = '\xff';
        bad[offset + 3] = '\x7f';
        EXPECT_EQ(Load(bad), "unexpected end of file in test") << offset;
    }
    std::string hugeString = good;
    // Bytes 22 and 25 become ff, turning the source size 06 00 00 00 into ff 00 00 ff.
    hugeString[22] = '\xff';
    hugeString[25] = '\xff'; // source size 0xff0000ff... as an unsigned size
    EXPECT_EQ(Load(hugeString), "unexpected end of file in test");
}

TEST_F(LChunkLoaderTest, DeepNestingIsRefused)
{
    TRecord f;
    // Each pass wraps the record in a new parent, 300 levels deep. Every level is itself a valid
    // function, so only the depth is refused.
    for (int depth = 0; depth < 300; ++depth) {
        TRecord parent;
        parent.mProtos = {f};
        f = parent;
    }
    EXPECT_EQ(Load(TChunkBuilder().Build(f)), "bad code in test");
}

TEST_F(LChunkLoaderTest, EveryTruncationEndsTheFile)
{
    // Gives the cuts a string constant, two line entries matching the two instructions, and a
    // nested function with a wide constant and an absent source.
    TRecord f = ReturnsConstant({4, 0, "a string constant", u"", false});
    f.mLineInfo = {1, 2};
    f.mProtos = {ReturnsConstant({9, 0, "", u"wide", false})};
    f.mProtos[0].mHasSource = false;
    const std::string chunk = TChunkBuilder().Build(f);
    ASSERT_EQ(Load(chunk), "");
    // Even cuts inside the four signature bytes report end of file rather than a bad header.
    for (size_t length = 1; length < chunk.size(); ++length)
        EXPECT_EQ(Load(chunk.substr(0, length)), "unexpected end of file in test") << length;
}

TEST_F(LChunkLoaderTest, ChunkNames)
{
    std::string chunk = TChunkBuilder().Build(TRecord());
    // Breaks the signature so every load fails, and the message shows how each name is rendered.
    chunk[1] = 'X';
    struct TCase
    {
        const char* mName;
        const char* mMessage;
    };
    const TCase cases[] = {
        {"=shown", "bad signature in shown"},
        {"@file.lua", "bad signature in file.lua"},
        {"plain", "bad signature in plain"},
    };
    for (const TCase& c : cases) {
        ASSERT_NE(luaL_loadbuffer(mL, chunk.data(), chunk.size(), c.mName), 0);
        EXPECT_STREQ(lua_tostring(mL, -1), c.mMessage);
        lua_settop(mL, 0);
    }
    // Uses the chunk text itself as the name: a name that starts with the escape byte is shown as
    // "binary string".
    ASSERT_NE(luaL_loadbuffer(mL, chunk.data(), chunk.size(), chunk.c_str()), 0);
    EXPECT_STREQ(lua_tostring(mL, -1), "bad signature in binary string");
}

TEST_F(LChunkLoaderTest, DumpLoadDumpIsStable)
{
    const char* sources[] = {
        "return 1",
        "local t = {1, 2, x = 'y', [L\"w\"] = 0.5} return t",
        "local function f(a, b) local c = a & b return function() return c end end return f(6, "
        "3)()",
        "local s = 0 for i = 1, 10 do s = s + i end while s > 0 do s = s - 7 end return s",
        "local x = nil return x, true, false, -0.25, 'text', L'wide'",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        ASSERT_EQ(luaL_loadbuffer(mL, source, std::strlen(source), "=dumped"), 0);
        std::string first;
        // Dumps the function at the top of the stack, with first as the writer's data; 1 means
        // success.
        ASSERT_EQ(lua_dump(mL, AppendChunkBytes, &first), 1);
        // Load empties the stack, so the dump is loaded once more just below to have a function
        // for the second dump.
        ASSERT_EQ(Load(first), "");
        ASSERT_EQ(luaL_loadbuffer(mL, first.data(), first.size(), "=again"), 0);
        std::string second;
        ASSERT_EQ(lua_dump(mL, AppendChunkBytes, &second), 1);
        // The two dumps are equal byte for byte, although the second load used another chunk name.
        EXPECT_EQ(first, second);
        lua_settop(mL, 0);
    }
}

TEST_F(LChunkLoaderTest, LoadedChunkRunsLikeTheSource)
{
    const std::string source =
        "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
        "return fib(15), 0xff & 15, L\"\\x263A\" .. 1";
    ASSERT_EQ(luaL_loadbuffer(mL, source.data(), source.size(), "=source"), 0);
    std::string chunk;
    ASSERT_EQ(lua_dump(mL, AppendChunkBytes, &chunk), 1);
    lua_settop(mL, 0);
    ASSERT_EQ(luaL_loadbuffer(mL, chunk.data(), chunk.size(), "=chunk"), 0);
    ASSERT_EQ(lua_pcall(mL, 0, 3, 0), 0) << lua_tostring(mL, -1);
    // fib(15) is 610 and 0xff & 15 is 15. The wide escape concatenated with the number 1 gives a
    // wide string of two units.
    EXPECT_EQ(lua_tonumber(mL, 1), 610);
    EXPECT_EQ(lua_tonumber(mL, 2), 15);
    ASSERT_EQ(lua_type(mL, 3), LUA_TWSTRING);
    EXPECT_EQ(lua_strlen(mL, 3), 2u);
}

} // namespace
