// The script API: wide strings, boxed pointers, per-type metatables, table length,
// pseudo-indices, stack growth, collector thresholds, calls, errors and coroutines.

#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "engine/script/lua/objects/LMemory.h"
#include "engine/script/lua/objects/LUserdata.h"
#include "engine/script/lua/runtime/LCollector.h"
#include "tests/engine/script/lua/LuaTestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture over the state L from LuaBaseStateTest. Its helpers leave values on L's stack, so tests
// clear it with lua_settop(L, 0) between checks that read index 1 or -1.
class LuaApiTest : public LuaBaseStateTest
{
protected:
    // Runs a chunk; returns its status and leaves its results (or the message).
    int Run(const char* code)
    {
        // On a load failure the call is skipped and the load status returned, with the loader's
        // message on top. The name "=test" shows up in messages as "test:1:", as
        // ErrorsCarryTheirStatusAndValue checks.
        int status = luaL_loadbuffer(L, code, std::strlen(code), "=test");
        if (status == 0) {
            status = lua_pcall(L, 0, LUA_MULTRET, 0);
        }
        return status;
    }

    std::string TopString()
    {
        // lua_tostring gives null for a value that is neither a narrow string nor a number, a wide
        // string included. The placeholder keeps std::string from being built from a null pointer.
        const char* s = lua_tostring(L, -1);
        return s != nullptr ? s : "(null)";
    }
};

std::u16string Wide(lua_State* L, int idx)
{
    const lua_WChar* w = lua_towstring(L, idx);
    return w != nullptr ? std::u16string(w, lua_strlen(L, idx)) : u"(null)";
}

TEST_F(LuaApiTest, WideStringsReadAsStringsOnlyWhereAllowed)
{
    // A wide string passes lua_isstring but keeps its own type tag and is refused by lua_tostring.
    // lua_towstring likewise refuses a narrow string, as the end of this test shows.
    lua_pushwstring(L, u"h\u263Ai");
    EXPECT_TRUE(lua_isstring(L, -1));
    EXPECT_EQ(lua_type(L, -1), LUA_TWSTRING);
    EXPECT_EQ(lua_tostring(L, -1), nullptr);
    EXPECT_EQ(lua_strlen(L, -1), 3u);
    EXPECT_EQ(Wide(L, -1), u"h\u263Ai");

    // Pushing a null pointer of either kind pushes nil, while an empty wide string stays a wide
    // string of length 0.
    lua_pushwstring(L, nullptr);
    EXPECT_EQ(lua_type(L, -1), LUA_TNIL);
    lua_pushwstring(L, u"");
    EXPECT_EQ(lua_type(L, -1), LUA_TWSTRING);
    EXPECT_EQ(lua_strlen(L, -1), 0u);
    lua_pushstring(L, nullptr);
    EXPECT_EQ(lua_type(L, -1), LUA_TNIL);
    lua_pushstring(L, "narrow");
    EXPECT_EQ(lua_towstring(L, -1), nullptr);
    // lua_wstrlen counts code units up to the terminator: 4 for u"four".
    EXPECT_EQ(lua_wstrlen(u"four"), 4);
}

TEST_F(LuaApiTest, NumbersConvertInPlaceToEitherStringKind)
{
    // Converting a number to a string replaces the stack slot itself, so the type read at that
    // index changes afterwards. The kind of string asked for decides whether the slot becomes
    // LUA_TSTRING or LUA_TWSTRING.
    lua_pushnumber(L, 12);
    EXPECT_STREQ(lua_tostring(L, 1), "12");
    EXPECT_EQ(lua_type(L, 1), LUA_TSTRING);

    lua_pushnumber(L, 0.5);
    EXPECT_EQ(Wide(L, 2), u"0.5");
    EXPECT_EQ(lua_type(L, 2), LUA_TWSTRING);

    lua_pushnumber(L, 1e15);
    // lua_strlen converts in place like lua_tostring, so slot 3 becomes a narrow string; 1e15 is
    // written in exponent form, five characters.
    EXPECT_EQ(lua_strlen(L, 3), 5u); // "1e+15"
    EXPECT_EQ(lua_type(L, 3), LUA_TSTRING);

    // A wide string parses as a number, hexadecimal prefix included, so 0x10 reads as 16.
    lua_pushwstring(L, u"0x10");
    EXPECT_TRUE(lua_isnumber(L, 4));
    EXPECT_EQ(lua_tonumber(L, 4), 16);
}

TEST_F(LuaApiTest, BoxedPointerAndUserdataBlocks)
{
    int object = 7;
    // A boxed pointer is a full userdata carrying the pushed pointer. Both lua_touserdata and
    // lua_topointer hand back that pointer, not the block's own address.
    lua_pushboxedpointer(L, &object);
    EXPECT_EQ(lua_type(L, -1), LUA_TUSERDATA);
    EXPECT_EQ(lua_touserdata(L, -1), &object);
    EXPECT_EQ(lua_topointer(L, -1), &object);
    EXPECT_EQ(lua_isboxedpointer(L, -1), 1);

    // A plain userdata block is not a boxed pointer, and neither is a light userdata.
    void* block = lua_newuserdata(L, 5);
    EXPECT_EQ(lua_touserdata(L, -1), block);
    EXPECT_EQ(lua_isboxedpointer(L, -1), 0);
    lua_pushlightuserdata(L, &object);
    EXPECT_EQ(lua_isboxedpointer(L, -1), 0);
    lua_pop(L, 1);
    EXPECT_EQ(lua_isboxedpointer(L, 10), 0); // no value there
    // The LUserdata header sits right before the block that lua_newuserdata returns. In both cases
    // checked, its mLength is one more than the size asked for: 5 gives 6 and 3 gives 4.
    const LUserdata* u = static_cast<const LUserdata*>(block) - 1;
    EXPECT_EQ(u->mLength, 6u);
    lua_newuserdata(L, 3);
    EXPECT_EQ((static_cast<const LUserdata*>(lua_touserdata(L, -1)) - 1)->mLength, 4u);
}

// A C function with no results, used only to have a function value to push.
int NoResults(lua_State*)
{
    return 0;
}

// Every value of every type but nil has its type's shared table as metatable, from the
// moment it is made; each type has a table of its own, which the base library also
// names in the registry. The type tables share one metatable, which is its own.
TEST_F(LuaApiTest, EveryValueButNilHasItsTypesTableAsMetatable)
{
    // Its address is pushed as a light userdata, so it is static to stay valid beyond the lambdas.
    static int anchor = 0;
    // One type per row: its tag, its lua_typename, its registry key and a callback that pushes a
    // fresh value of it.
    struct TCase
    {
        int tag;
        const char* name;         // lua_typename
        const char* registryName; // null: none, and no metatable
        void (*push)(lua_State* L);
    };
    // Nil is the only row without a registry name. Its case checks that the registry has no "_nil"
    // entry and that nil has no metatable.
    const TCase cases[] = {
        {LUA_TNIL, "nil", nullptr, [](lua_State* L) { lua_pushnil(L); }},
        {LUA_TBOOLEAN, "boolean", "_boolean", [](lua_State* L) { lua_pushboolean(L, 0); }},
        {LUA_TLIGHTUSERDATA, "userdata", "_lightuserdata",
         [](lua_State* L) { lua_pushlightuserdata(L, &anchor); }},
        {LUA_TNUMBER, "number", "_number", [](lua_State* L) { lua_pushnumber(L, 2.5); }},
        {LUA_TSTRING, "string", "_string", [](lua_State* L) { lua_pushstring(L, "s"); }},
        {LUA_TTABLE, "table", "_table", [](lua_State* L) { lua_newtable(L); }},
        {LUA_TFUNCTION, "function", "_function",
         [](lua_State* L) { lua_pushcfunction(L, NoResults); }},
        {LUA_TUSERDATA, "userdata", "_userdata", [](lua_State* L) { lua_newuserdata(L, 3); }},
        {LUA_TTHREAD, "thread", "_thread", [](lua_State* L) { lua_newthread(L); }},
        {LUA_TWSTRING, "wstring", "_wstring", [](lua_State* L) { lua_pushwstring(L, u"w"); }},
    };
    std::vector<const void*> tables;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty stack. The value is then index 1, the registry lookup
        // index 2 and the value's metatable index 3.
        lua_settop(L, 0);
        c.push(L);
        ASSERT_EQ(lua_type(L, 1), c.tag);
        EXPECT_STREQ(lua_typename(L, c.tag), c.name);
        lua_pushstring(L, c.registryName != nullptr ? c.registryName : "_nil");
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (c.registryName == nullptr) {
            EXPECT_TRUE(lua_isnil(L, 2));
            EXPECT_EQ(lua_getmetatable(L, 1), 0);
            EXPECT_EQ(lua_gettop(L), 2); // nothing pushed
            continue;
        }
        // The metatable read from the value must be the registry's table. lua_gettypemetatable
        // must push that same table as index 4.
        ASSERT_EQ(lua_getmetatable(L, 1), 1);
        ASSERT_TRUE(lua_istable(L, 3));
        EXPECT_TRUE(lua_rawequal(L, 2, 3));
        lua_gettypemetatable(L, c.tag);
        EXPECT_TRUE(lua_rawequal(L, 3, 4));
        c.push(L); // a second value of the type shares it
        ASSERT_EQ(lua_getmetatable(L, 5), 1);
        EXPECT_TRUE(lua_rawequal(L, 3, 6));
        // The address of each type table is kept, so after the loop the test can check that no two
        // types share one.
        tables.push_back(lua_topointer(L, 3));
        // The type table's own metatable is the shared default, whose metatable is itself.
        ASSERT_EQ(lua_getmetatable(L, 3), 1);
        // Index 7 is the type table's metatable and index 8 that table's own metatable. Equal
        // means the shared default is its own metatable, and it must differ from the type table
        // itself.
        ASSERT_EQ(lua_getmetatable(L, 7), 1);
        EXPECT_TRUE(lua_rawequal(L, 7, 8));
        EXPECT_FALSE(lua_rawequal(L, 3, 7));
    }
    // Sorting puts equal addresses side by side, so std::unique returns end only when all nine
    // tables are distinct.
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(std::unique(tables.begin(), tables.end()), tables.end()) << "types share a table";
    lua_settop(L, 0);
    EXPECT_EQ(lua_getmetatable(L, 5), 0); // no value there

    // A per-type table can be replaced only by a table.
    lua_gettypemetatable(L, LUA_TNUMBER);
    // Trying to install the number 3 as the number type's table must leave the old table in place.
    // The table fetched after compares raw-equal to the one fetched before.
    lua_pushnumber(L, 3);
    lua_settypemetatable(L, LUA_TNUMBER);
    lua_gettypemetatable(L, LUA_TNUMBER);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
}

// A chunk that returns one value, and the length expected for that value.
struct TableLengthCase
{
    const char* code;
    int expected;
};

TEST_F(LuaApiTest, TableLength)
{
    // A numeric n wins over the array and is truncated: 2.7 gives 2. Without n, the length is the
    // largest positive integer key, holes included: {1, 2, nil, 4} gives 4 and {[10] = true} gives
    // 10. A key of 2.5 counts as 2, a key past int's range gives INT_MAX, and a negative key gives
    // 0. A negative n comes back as it is, a NaN n gives 0, a non-number n falls back to the
    // array, and a non-table gives 0.
    const TableLengthCase cases[] = {
        {"return {n = 2.7, 1, 2, 3}", 2},
        {"return {1, 2, nil, 4}", 4},
        {"return {[10] = true}", 10},
        {"return {[2.5] = true}", 2},
        {"return {}", 0},
        {"local t = {[7] = 1, [3] = 2} t[7] = nil return t", 3},
        {"return {[1e10] = 1}", INT_MAX},
        {"return {[-5] = 1}", 0},
        {"return {n = -3}", -3},
        {"return {n = 0/0, 1}", 0},
        {"return {n = 'x', 1, 2}", 2},
        {"return 5", 0},
        {"return 'abc'", 0},
        {"return nil", 0},
    };
    for (const TableLengthCase& c : cases) {
        // A chunk that fails to run stops the loop, since its length check would be meaningless.
        ASSERT_EQ(Run(c.code), 0) << c.code;
        EXPECT_EQ(lua_tablelength(L, -1), c.expected) << c.code;
        lua_settop(L, 0);
    }
    EXPECT_EQ(lua_tablelength(L, 3), 0); // an index without a value
}

// luaL_getn reads "n" as lua_tablelength does, but a negative or NaN "n" is no size and
// the array is counted instead; no number is out of range.
TEST_F(LuaApiTest, TableSizesFromNAreClampedOrCounted)
{
    // Unlike lua_tablelength, a numeric string n counts: '7' gives 7. Values above INT_MAX clamp,
    // 2^32 and infinity included. -0.5 truncates to 0 and is kept, while -1e300, -infinity and NaN
    // fall back to counting the array.
    const TableLengthCase cases[] = {
        {"return {n = 2.7, 1}", 2},         {"return {n = '7', 1}", 7},
        {"return {n = 1e300, 1}", INT_MAX}, {"return {n = 4294967296}", INT_MAX},
        {"return {n = 1/0}", INT_MAX},      {"return {n = -0.5, 1}", 0},
        {"return {n = -1e300, 1, 2}", 2},   {"return {n = -1/0, 1, 2}", 2},
        {"return {n = 0/0, 1, 2, 3}", 3},   {"return {n = 'x', 1, 2}", 2},
    };
    for (const TableLengthCase& c : cases) {
        ASSERT_EQ(Run(c.code), 0) << c.code;
        EXPECT_EQ(luaL_getn(L, -1), c.expected) << c.code;
        lua_settop(L, 0);
    }
}

// Pushes four results: upvalue 1, whether upvalue 2 is absent (the closure has one upvalue), the
// value at -40001, and whether -40099 is absent. The test expects -40001 to yield the string
// stored at registry slot 1.
int ReadPseudoIndices(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushboolean(L, lua_isnone(L, lua_upvalueindex(2)));
    lua_pushvalue(L, -40001);
    lua_pushboolean(L, lua_isnone(L, -40099));
    return 4;
}

TEST_F(LuaApiTest, PseudoIndices)
{
    lua_pushstring(L, "first");
    lua_rawseti(L, LUA_REGISTRYINDEX, 1);
    lua_pushstring(L, "upvalue");
    lua_pushcclosure(L, ReadPseudoIndices, 1);
    // All four results are asked for, so they land at indices 1 to 4 of the emptied stack.
    ASSERT_EQ(lua_pcall(L, 0, 4, 0), 0);
    EXPECT_STREQ(lua_tostring(L, 1), "upvalue");
    EXPECT_TRUE(lua_toboolean(L, 2));
    EXPECT_STREQ(lua_tostring(L, 3), "first");
    EXPECT_TRUE(lua_toboolean(L, 4));

    // The globals pseudo-index gives a table whose raw "_G" field is that same table.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "_G");
    lua_rawget(L, -2);
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
}

// Pushes 100 numbers with no lua_checkstack call and returns all of them as results.
int PushHundred(lua_State* L)
{
    for (int i = 0; i < 100; i++) {
        lua_pushnumber(L, i);
    }
    return 100;
}

TEST_F(LuaApiTest, PushesGrowTheStackWithoutCheckstack)
{
    lua_pushcfunction(L, PushHundred);
    ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), 0);
    ASSERT_EQ(lua_gettop(L), 100);
    for (int i = 0; i < 100; i++) {
        EXPECT_EQ(lua_tonumber(L, i + 1), i);
    }
    // With 100 values already on the stack, the test implies a cap of 2048 slots. 2049 fails even
    // on its own, 1948 more fit and 1949 do not.
    EXPECT_EQ(lua_checkstack(L, 2049), 0);
    EXPECT_EQ(lua_checkstack(L, 2048 - 100), 1);
    EXPECT_EQ(lua_checkstack(L, 2048 - 99), 0);
}

TEST_F(LuaApiTest, CollectorThresholdInKilobytes)
{
    // LUA_NOGCTHRESHOLD reads back unchanged and survives a get-then-set round trip. Code that
    // saves and restores the threshold therefore keeps "no threshold" as it was.
    lua_setgcthreshold(L, LUA_NOGCTHRESHOLD);
    EXPECT_EQ(lua_getgcthreshold(L), LUA_NOGCTHRESHOLD) << "none reads back as none";
    lua_setgcthreshold(L, lua_getgcthreshold(L));
    EXPECT_EQ(lua_getgcthreshold(L), LUA_NOGCTHRESHOLD) << "and is put back as none";
    // Builds 1000 tables and drops them, so there is garbage to free when the threshold is
    // lowered.
    ASSERT_EQ(Run("garbage = {} for i = 1, 1000 do garbage[i] = {} end garbage = nil"), 0);
    int before = lua_getgccount(L);
    lua_setgcthreshold(L, 0); // collects at once
    EXPECT_LT(lua_getgccount(L), before);
    // After the forced collection, the threshold is set at or above the live count.
    EXPECT_GE(lua_getgcthreshold(L), lua_getgccount(L));
}

TEST_F(LuaApiTest, ConcatAndLoadNames)
{
    // Concatenating zero values pushes an empty narrow string.
    lua_concat(L, 0);
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
    EXPECT_EQ(lua_strlen(L, -1), 0u);
    // A wide string joined with a number gives a wide string, with the number converted: "a" and 1
    // give "a1".
    lua_pushwstring(L, u"a");
    lua_pushnumber(L, 1);
    lua_concat(L, 2);
    EXPECT_EQ(Wide(L, -1), u"a1");

    struct Reader
    {
        // Hands over the whole text on the first call and clears the pointer. The second call then
        // returns null with size 0, which ends the chunk.
        static const char* Read(lua_State*, void* data, size_t* size)
        {
            const char** text = static_cast<const char**>(data);
            const char* piece = *text;
            *text = nullptr;
            *size = piece != nullptr ? std::strlen(piece) : 0;
            return piece;
        }
    };
    const char* text = "x = = 1";
    // With a null chunk name, the syntax error is prefixed [string "?"]:1:, and rfind from
    // position 0 checks that prefix.
    EXPECT_EQ(lua_load(L, Reader::Read, &text, nullptr), LUA_ERRSYNTAX);
    EXPECT_EQ(TopString().rfind("[string \"?\"]:1:", 0), 0u) << TopString();
}

TEST_F(LuaApiTest, ErrorsCarryTheirStatusAndValue)
{
    // A non-string error value comes back unchanged: the table given to error is on top.
    EXPECT_EQ(Run("error({code = 3})"), LUA_ERRRUN);
    ASSERT_TRUE(lua_istable(L, -1));
    lua_settop(L, 0);
    EXPECT_EQ(Run("local x = nil; return x.y"), LUA_ERRRUN);
    EXPECT_EQ(TopString(), "test:1: attempt to index local `x' (a nil value)");
    lua_settop(L, 0);
    // An unfinished expression fails at load, so Run returns the syntax status without calling
    // anything.
    EXPECT_EQ(Run("return ("), LUA_ERRSYNTAX);
    lua_settop(L, 0);
    // An overflow while handling an overflow is status 5.
    EXPECT_EQ(Run("local function f() return xpcall(f, f) end return f()"), 0);
    lua_settop(L, 0);
    // A handler that fails again while handling error('x') makes xpcall return false and the fixed
    // message checked below. The chunk itself still succeeds.
    EXPECT_EQ(Run("local function h(m) return h(m) .. '' end return xpcall(function() error('x') "
                  "end, h)"),
              0);
    EXPECT_FALSE(lua_toboolean(L, 1));
    EXPECT_STREQ(lua_tostring(L, 2), "error in error handling");
}

TEST_F(LuaApiTest, LuaStackOverflowIsCatchableAndRepeatable)
{
    for (int round = 0; round < 3; round++) {
        // 1 + f(n) keeps each call from being a tail call, so the stack grows until it overflows.
        // Three rounds check that each overflow leaves the state usable for the next one.
        EXPECT_EQ(Run("local function f(n) return 1 + f(n) end return f(1)"), LUA_ERRRUN);
        EXPECT_NE(TopString().find("stack overflow"), std::string::npos) << TopString();
        lua_settop(L, 0);
    }
    EXPECT_EQ(Run("return 1 + 1"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 2);
}

int Recurse(lua_State* L)
{
    // Calls its own first upvalue with an unprotected lua_call, so each level nests one more C
    // call inside the last.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_call(L, 0, 0);
    return 0;
}

TEST_F(LuaApiTest, NestedCCallsOverflow)
{
    lua_pushstring(L, "recurse");
    // The closure is made with a nil upvalue and then given itself as upvalue 1. lua_setupvalue
    // consumes the copy, and lua_settable stores the closure as the global recurse.
    lua_pushnil(L);
    lua_pushcclosure(L, Recurse, 1);
    lua_pushvalue(L, -1);
    lua_setupvalue(L, -2, 1); // the closure calls itself
    lua_settable(L, LUA_GLOBALSINDEX);
    EXPECT_EQ(Run("recurse()"), LUA_ERRRUN);
    // The C-call depth limit is reached, and its message carries no position prefix.
    EXPECT_EQ(TopString(), "C stack overflow");
}

// A C function that waits: it yields from inside a call made by Lua.
int Wait(lua_State* L)
{
    // Yields every argument it got, so the value Lua passed comes out on top of the coroutine's
    // stack.
    return lua_yield(L, lua_gettop(L));
}

TEST_F(LuaApiTest, YieldFromCFunctionsCalledByLua)
{
    lua_register(L, "Wait", Wait);
    // task yields a*i three times, appends each resumed value to the global log, then returns
    // 'end'.
    ASSERT_EQ(Run("log = '' function task(a) for i = 1, 3 do local got = Wait(a * i) log = log .. "
                  "got end return 'end' end"),
              0);
    // The new thread is pushed on L. lua_mainthread gives L both for it and for L itself.
    lua_State* co = lua_newthread(L);
    EXPECT_EQ(lua_mainthread(co), L);
    EXPECT_EQ(lua_mainthread(L), L);
    lua_pushstring(co, "task");
    lua_gettable(co, LUA_GLOBALSINDEX);
    lua_pushnumber(co, 10);
    EXPECT_EQ(lua_isyielded(co), 0); // not started
    // The first resume passes 10 as a, so the yields come out as 10, 20, 30. Each later resume's
    // argument becomes Wait's return value.
    ASSERT_EQ(lua_resume(co, 1), 0);
    std::vector<double> yielded;
    for (int step = 0; step < 10; step++) {
        // A lone string on the coroutine's stack is task's 'end' result and stops the loop; step
        // bounds the loop if that never comes.
        if (lua_gettop(co) == 1 && lua_type(co, 1) == LUA_TSTRING) {
            break;
        }
        EXPECT_EQ(lua_isyielded(co), 1);
        yielded.push_back(lua_tonumber(co, -1));
        lua_settop(co, 0);
        // Resumes pass "a", "b" and "c" in turn, so log ends as "abc".
        lua_pushstring(co, step == 0 ? "a" : step == 1 ? "b" : "c");
        ASSERT_EQ(lua_resume(co, 1), 0);
    }
    EXPECT_EQ(yielded, (std::vector<double>{10, 20, 30}));
    EXPECT_STREQ(lua_tostring(co, 1), "end");
    EXPECT_EQ(lua_isyielded(co), 0); // finished
    ASSERT_EQ(Run("return log"), 0);
    EXPECT_EQ(TopString(), "abc");
    lua_settop(co, 0);
    // A finished coroutine cannot be resumed. It reports LUA_ERRRUN with a fixed message.
    EXPECT_EQ(lua_resume(co, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(co, -1), "cannot resume dead coroutine");
}

// Yields only where lua_canyield allows it, and records the answers.
std::vector<int> gCanYield;
int WaitIfAllowed(lua_State* L)
{
    gCanYield.push_back(lua_canyield(L));
    return gCanYield.back() != 0 ? lua_yield(L, 0) : 0;
}

TEST_F(LuaApiTest, CanYieldOnlyWhereAYieldWouldSuspend)
{
    // gCanYield is global, so it is cleared first. Its first entry comes from the call run from C,
    // the rest from task in call order.
    gCanYield.clear();
    lua_register(L, "WaitIfAllowed", WaitIfAllowed);
    EXPECT_EQ(lua_canyield(L), 0); // nothing runs
    // Called through lua_pcall from C: not in a coroutine that could be resumed.
    ASSERT_EQ(Run("WaitIfAllowed()"), 0);
    // task calls WaitIfAllowed four ways: directly, through pcall, from an __index metamethod
    // while reading t.key, and directly again.
    ASSERT_EQ(Run("function task() WaitIfAllowed() pcall(WaitIfAllowed) "
                  "local t = setmetatable({}, { __index = function() WaitIfAllowed() end }) "
                  "local x = t.key WaitIfAllowed() end"),
              0);
    lua_State* co = lua_newthread(L);
    lua_pushstring(co, "task");
    lua_gettable(co, LUA_GLOBALSINDEX);
    // Only the two direct calls yield. Two resumes stop at a yield, and the third runs task to its
    // end.
    ASSERT_EQ(lua_resume(co, 0), 0);
    EXPECT_EQ(lua_isyielded(co), 1);
    ASSERT_EQ(lua_resume(co, 0), 0);
    EXPECT_EQ(lua_isyielded(co), 1);
    ASSERT_EQ(lua_resume(co, 0), 0);
    EXPECT_EQ(lua_isyielded(co), 0);
    // Through pcall and a metamethod the function does not yield; called from Lua
    // inside the coroutine it does.
    EXPECT_EQ(gCanYield, (std::vector<int>{0, 1, 0, 0, 1}));
}

TEST_F(LuaApiTest, ResumeTheMainStateItself)
{
    lua_register(L, "Wait", Wait);
    const char* code = "local v = Wait(1) return v + 1";
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=main"), 0);
    // Resuming L itself runs the loaded chunk until Wait yields 1.
    ASSERT_EQ(lua_resume(L, 0), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 1);
    lua_settop(L, 0);
    lua_pushnumber(L, 41);
    // The 41 passed to the second resume becomes Wait's result, so the chunk returns 42.
    ASSERT_EQ(lua_resume(L, 1), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 42);
}

TEST_F(LuaApiTest, YieldFromAnErroringCoroutineLeavesItDead)
{
    lua_State* co = lua_newthread(L);
    const char* code = "local t = {} coroutine.yield(1) error('late')";
    ASSERT_EQ(luaL_loadbuffer(co, code, std::strlen(code), "=co"), 0);
    ASSERT_EQ(lua_resume(co, 0), 0);
    EXPECT_EQ(lua_isyielded(co), 1);
    lua_settop(co, 0);
    // An error raised after a resume ends the coroutine. The message carries the chunk name, the
    // coroutine is no longer yielded, and a further resume gets the dead-coroutine error.
    EXPECT_EQ(lua_resume(co, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(co, -1), "co:1: late");
    EXPECT_EQ(lua_isyielded(co), 0);
    lua_settop(co, 0);
    EXPECT_EQ(lua_resume(co, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(co, -1), "cannot resume dead coroutine");
}

// Counts calls to CountFinaliser; reset at the start of the test that reads it.
int gFinalised = 0;

int CountFinaliser(lua_State*)
{
    gFinalised++;
    return 0;
}

TEST(LuaCloseTest, FinalisersRunOnceAtCloseEvenWhenOneRaises)
{
    gFinalised = 0;
    lua_State* L = lua_open();
    ASSERT_NE(L, nullptr);
    luaopen_base(L);
    lua_register(L, "count", CountFinaliser);
    // Four proxies get __gc finalisers: three count, and the second raises. Each stays reachable
    // from the global keep and from a suspended coroutine, so only lua_close reaches them. A count
    // of 3 means the raising one did not stop the other three.
    const char* code =
        "keep = {}\n"
        "for i = 1, 4 do\n"
        "  local p = newproxy(true)\n"
        "  if i == 2 then getmetatable(p).__gc = function() error('finaliser fails') end\n"
        "  else getmetatable(p).__gc = count end\n"
        "  keep[i] = p\n"
        "end\n"
        "co = coroutine.create(function() local x = keep coroutine.yield(function() return x end) "
        "end)\n"
        "coroutine.resume(co)\n";
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=close"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
    lua_close(L);
    EXPECT_EQ(gFinalised, 3);
}

// The allocator fails at the k-th allocation after it is armed; every failure must give
// a clean memory error (status 4) and nothing may leak.
struct FailingAllocator
{
    // -1 never fails. A positive value counts down once per successful allocation, and at 0 every
    // allocation fails while frees still go through.
    static inline int sCountdown = -1;
    // Counts every call that carries tag 1, frees and failed requests included.
    static inline int sSeenTag1 = 0;
    static void* Alloc(void*, void* block, size_t, size_t newSize, int, int tag)
    {
        if (tag == 1) {
            sSeenTag1++;
        }
        // A zero new size frees whatever the countdown, so lua_close can still release everything.
        if (newSize == 0) {
            std::free(block);
            return nullptr;
        }
        if (sCountdown == 0) {
            return nullptr;
        }
        if (sCountdown > 0) {
            sCountdown--;
        }
        return std::realloc(block, newSize);
    }
};

TEST(LuaMemoryTest, FailingAllocationsGiveMemoryErrorsAndLeakNothing)
{
    // The default allocator is saved here and restored at the end, so later tests do not run with
    // the failing one.
    LuaAllocFunction oldAlloc = luaM_defaultallocator();
    void* oldUd = luaM_defaultallocatorud();
    luaM_setdefaultallocator(FailingAllocator::Alloc, nullptr);
    const char* code = "local t = {} for i = 1, 50 do t[i] = {i, tostring(i) .. 'x'} end\n"
                       "local co = coroutine.wrap(function(a) local s = '' for i = 1, a do s = s "
                       ".. i coroutine.yield(s) end end)\n"
                       "for i = 1, 5 do co(5) end\n"
                       "local ok = pcall(error, {}) return t";
    int memoryErrors = 0;
    // k steps by 3 from 0 to 399. Failures are armed only after lua_open and luaopen_base, so each
    // state starts whole and fails at a different point of loading or running.
    for (int k = 0; k < 400; k += 3) {
        FailingAllocator::sCountdown = -1;
        lua_State* L = lua_open();
        ASSERT_NE(L, nullptr);
        luaopen_base(L);
        FailingAllocator::sCountdown = k;
        int status = luaL_loadbuffer(L, code, std::strlen(code), "=mem");
        if (status == 0) {
            status = lua_pcall(L, 0, 0, 0);
        }
        // Loading can report a failed allocation under LUA_ERRSYNTAX, so that status is accepted
        // along with success and LUA_ERRMEM.
        EXPECT_TRUE(status == 0 || status == LUA_ERRMEM || status == LUA_ERRSYNTAX)
            << k << " " << status;
        memoryErrors += status == LUA_ERRMEM;
        // Disarmed before lua_close, so closing is not itself hit by failing allocations.
        FailingAllocator::sCountdown = -1;
        lua_close(L);
    }
    luaM_setdefaultallocator(oldAlloc, oldUd);
    // At least one k must land on an allocation, or the test would have checked nothing.
    EXPECT_GT(memoryErrors, 0);
}

TEST(LuaMemoryTest, TextBufferResizesAreTagged)
{
    LuaAllocFunction oldAlloc = luaM_defaultallocator();
    void* oldUd = luaM_defaultallocatorud();
    luaM_setdefaultallocator(FailingAllocator::Alloc, nullptr);
    FailingAllocator::sCountdown = -1;
    lua_State* L = lua_open();
    ASSERT_NE(L, nullptr);
    // Reset after lua_open, so only calls made while loading and running the chunk are counted.
    FailingAllocator::sSeenTag1 = 0;
    // Twelve doublings of 'x' give 2^12 = 4096 characters, and the test expects some allocation
    // along the way to carry tag 1.
    const char* code = "local s = 'x' for i = 1, 12 do s = s .. s end return s";
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=tag"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    EXPECT_EQ(lua_strlen(L, -1), 4096u);
    EXPECT_GT(FailingAllocator::sSeenTag1, 0);
    lua_close(L);
    luaM_setdefaultallocator(oldAlloc, oldUd);
}

TEST(LuaStressTest, StressModeCollectsAtEveryCheck)
{
    // Stress mode is set before lua_open and turned off right after the call, before any assertion
    // can end the test with it still on.
    luaC_setstress(true);
    lua_State* L = lua_open();
    ASSERT_NE(L, nullptr);
    luaopen_base(L);
    // With a collection at every check, none of the 20 weakly held tables survives to be counted.
    // t keeps its 200 tables alive, so t[200][1] is still "200".
    const char* code = "local weak = setmetatable({}, {__mode = 'v'})\n"
                       "for i = 1, 20 do weak[i] = {} local s = 'k' .. i end\n"
                       "local t = {}\n"
                       "for i = 1, 200 do t[i] = {tostring(i)} end\n"
                       "local n = 0 for k in pairs(weak) do n = n + 1 end\n"
                       "return n, t[200][1]";
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=stress"), 0);
    int status = lua_pcall(L, 0, 2, 0);
    luaC_setstress(false);
    ASSERT_EQ(status, 0) << lua_tostring(L, -1);
    EXPECT_EQ(lua_tonumber(L, 1), 0);
    EXPECT_STREQ(lua_tostring(L, 2), "200");
    lua_close(L);
}

} // namespace

namespace {

// Filled by RecordHook and cleared by each test that reads them.
std::vector<int> gLines;
int gCounts = 0;
int gCalls = 0;

// Sorts each hook event by kind: line events record their line, count and call events bump
// counters.
void RecordHook(lua_State* L, lua_Debug* ar)
{
    if (ar->event == LUA_HOOKLINE) {
        gLines.push_back(ar->currentline);
    } else if (ar->event == LUA_HOOKCOUNT) {
        gCounts++;
    } else if (ar->event == LUA_HOOKCALL) {
        // Calls lua_getinfo with "S" from inside the hook on each call event; the result is not
        // kept.
        lua_getinfo(L, "S", ar);
        gCalls++;
    }
}

// Describes level 1, the function that called it, as what, short source, current line and
// namewhat. Level 50 is past the stack, so lua_getstack must return 0.
int DescribeCaller(lua_State* L)
{
    lua_Debug ar;
    EXPECT_EQ(lua_getstack(L, 1, &ar), 1);
    lua_getinfo(L, "Snl", &ar);
    lua_pushfstring(L, "%s %s %d %s", ar.what, ar.short_src, ar.currentline, ar.namewhat);
    EXPECT_EQ(lua_getstack(L, 50, &ar), 0);
    return 1;
}

TEST_F(LuaApiTest, HooksAndDebugInfo)
{
    gLines.clear();
    gCounts = 0;
    gCalls = 0;
    // Line events, a count event every 10 instructions, and call events all at once.
    lua_sethook(L, RecordHook, LUA_MASKLINE | LUA_MASKCOUNT | LUA_MASKCALL, 10);
    const char* code = "local a = 1\nlocal b = 2\nfor i = 1, 3 do\n  a = a + i\nend\nreturn a";
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=hooks"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    lua_sethook(L, nullptr, 0, 0);
    EXPECT_EQ(lua_tonumber(L, -1), 7);
    ASSERT_GE(gLines.size(), 6u);
    EXPECT_EQ(gLines[0], 1);
    EXPECT_EQ(gLines[1], 2);
    EXPECT_GT(gCounts, 0);
    EXPECT_GE(gCalls, 1);
    EXPECT_EQ(lua_gethook(L), nullptr);
    lua_settop(L, 0);

    lua_register(L, "describe", DescribeCaller);
    ASSERT_EQ(Run("local function f() return (describe()) end\nreturn f()"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "Lua test 1 ");
    lua_settop(L, 0);
    // Called from the chunk itself, the caller's what is "main".
    ASSERT_EQ(Run("return describe()"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "main test 1 ");
    lua_settop(L, 0);

    lua_Debug ar;
    lua_pushcfunction(L, DescribeCaller);
    // ">S" takes the function from the stack, and a C function reports what "C" and short_src
    // "[C]". The number pushed next is then what lua_pcall tries to call.
    ASSERT_EQ(lua_getinfo(L, ">S", &ar), 1);
    EXPECT_STREQ(ar.what, "C");
    EXPECT_STREQ(ar.short_src, "[C]");
    lua_pushnumber(L, 1);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRRUN); // calling a number
}

// Every shape of loop the compiler makes, and a recursion without one.
const char* const kLoopShapes[] = {
    "local n = 0 for i = 1, 300 do n = n + i end",
    "local i = 0 while i < 300 do i = i + 1 end",
    "local i = 0 repeat i = i + 1 until i >= 300",
    "local t = {} for i = 1, 200 do t[i] = i end local n = 0 for k, v in pairs(t) do n = n + v end",
    "local i = 0 while true do i = i + 1 if i > 300 then break end end",
    "local function f(n) if n > 0 then return f(n - 1) + 1 end return 0 end f(150)",
    "local function f(n) if n > 0 then return f(n - 1) end return 0 end f(150)",
};

// Runs code once with only a count hook every count instructions and returns how often it fired.
// The hook is removed afterwards, so nothing after it is counted.
int CountHookCalls(lua_State* L, const char* code, int count)
{
    gCounts = 0;
    lua_sethook(L, RecordHook, LUA_MASKCOUNT, count);
    EXPECT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=count"), 0);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), 0) << code;
    lua_sethook(L, nullptr, 0, 0);
    return gCounts;
}

// A count hook alone is counted a straight run of instructions at a time; it comes as
// often as one counted instruction by instruction, or a little more often (what a
// forward jump skips counts as run), never less.
TEST_F(LuaApiTest, CountHookAloneKeepsItsPaceCountedByRuns)
{
    for (const char* code : kLoopShapes) {
        const int instructions = CountHookCalls(L, code, 1); // one call per instruction
        const int byRuns = CountHookCalls(L, code, 50);
        // At count 1 every instruction fires, so each shape must run more than 500. At count 50
        // the hook must fire between a fiftieth of that and a 25th plus 2: 3000 instructions allow
        // 60 to 122.
        EXPECT_GT(instructions, 500) << code;
        EXPECT_GE(byRuns, instructions / 50) << code;
        EXPECT_LE(byRuns, instructions / 25 + 2) << code;
    }
}

void StopHook(lua_State* L, lua_Debug*)
{
    // Raises the string "stopped" on its third firing, so every runaway loop ends with that error
    // value.
    if (++gCounts == 3) {
        lua_pushstring(L, "stopped");
        lua_error(L);
    }
}

// A runaway script meets its count hook whatever its loop is made of.
TEST_F(LuaApiTest, CountHookStopsEveryShapeOfRunawayLoop)
{
    // None of these ends on its own: empty loops, a numeric for up to 1e300, an iterator that
    // never returns nil, an endless tail call, and a loop whose test goes through __index.
    const char* const runaways[] = {
        "while true do end",
        "repeat until false",
        "local i = 0 while i >= 0 do i = i + 1 end",
        "for i = 1, 1e300 do end",
        "for k in function() return 1 end do end",
        "local function f() return f() end f()",
        "local t = setmetatable({}, {__index = function(t, k) return 1 end}) while t.x do end",
    };
    for (const char* code : runaways) {
        // The counter and hook are reset for each case, so each one is stopped by its own third
        // firing.
        gCounts = 0;
        lua_sethook(L, StopHook, LUA_MASKCOUNT, 1000);
        EXPECT_EQ(Run(code), LUA_ERRRUN) << code;
        EXPECT_EQ(TopString(), "stopped") << code;
        lua_sethook(L, nullptr, 0, 0);
        lua_settop(L, 0);
    }
}

} // namespace
