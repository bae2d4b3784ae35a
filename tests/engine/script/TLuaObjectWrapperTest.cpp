/*
 * Tests the wrappers that hold a Lua value in the registry: TLuaObjectWrapper itself,
 * TLuaFunction's protected call, TLuaThread, and LuaStackGuard. A wrapper takes the value at the
 * top of the stack and pops it, and the tests check the stack height after each step. They also
 * check that a wrapper's registry entry is keyed by the wrapper's own address. Its value must
 * survive collections, and a wrapper must outlive a closed state without touching it.
 */
#include "engine/script/TLuaObjectWrapper.h"

#include "engine/script/LuaStackGuard.h"
#include "engine/script/TLuaFunction.h"
#include "engine/script/TLuaThread.h"
#include "tests/support/ScriptTestSupport.h"

#include <memory>

namespace {

class TLuaObjectWrapperTest : public ScriptStateTest
{
protected:
    // Looks up the light userdata key in the registry and leaves the stack as it found it.
    bool RegistryHas(const void* key)
    {
        lua_pushlightuserdata(L, const_cast<void*>(key));
        lua_rawget(L, LUA_REGISTRYINDEX);
        bool present = !lua_isnil(L, -1);
        lua_pop(L, 1);
        return present;
    }
};

TEST_F(TLuaObjectWrapperTest, TwoWrappersOfOneValueAreIndependent)
{
    Run(L, "shared = { answer = 42 }");
    lua_pushstring(L, "shared");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // Two copies of the table are pushed, one for each wrapper, since each constructor pops the
    // value it takes.
    lua_pushvalue(L, -1);
    auto first = std::make_unique<TLuaObjectWrapper>(L);
    auto second = std::make_unique<TLuaObjectWrapper>(L);
    EXPECT_EQ(lua_gettop(L), 0);
    const void* firstKey = first.get();
    EXPECT_TRUE(RegistryHas(firstKey));

    // Drops the script's reference and collects, so that only the two wrappers keep the table
    // alive.
    Run(L, "shared = nil; collectgarbage()");
    first.reset();
    // Destroying the first wrapper removes its own registry entry and must leave the second
    // wrapper's entry in place.
    EXPECT_FALSE(RegistryHas(firstKey));
    // A threshold of 0 forces a full collection; the table must survive it through the second
    // wrapper alone.
    lua_setgcthreshold(L, 0);

    second->Push();
    ASSERT_TRUE(lua_istable(L, -1));
    lua_pushstring(L, "answer");
    lua_gettable(L, -2);
    EXPECT_EQ(lua_tonumber(L, -1), 42);
    lua_settop(L, 0);
    // IsTable answers without leaving anything on the stack.
    EXPECT_TRUE(second->IsTable());
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(TLuaObjectWrapperTest, WrapperThatOutlivesItsStateLeavesItAlone)
{
    lua_newtable(L);
    auto wrapper = std::make_unique<TLuaObjectWrapper>(L);
    EXPECT_TRUE(wrapper->IsStateOpen());
    // Closes the lua_State under the live wrapper. IsStateOpen and IsTable then report false, and
    // the destructor must not reach into the freed state.
    CloseState();
    EXPECT_FALSE(wrapper->IsStateOpen());
    EXPECT_FALSE(wrapper->IsTable());
    wrapper.reset(); // AddressSanitizer guards this
}

TEST_F(TLuaObjectWrapperTest, FunctionCallLeavesHandlerAndResultAboveTheCallersValues)
{
    Run(L, "function Answer() return 42 end "
           "function Fails() error('broken on purpose') end");
    // _ALERT receives the error message as its first argument. The log counts at the end show it
    // runs once, for Fails only.
    lua_register(L, "_ALERT", [](lua_State* state) {
        TraceLog("Lua error: %s", lua_tostring(state, 1));
        return 0;
    });
    struct Case
    {
        const char* global;
        bool succeeds;
        int pushed; // values left above the caller's
    };
    // Answer and Fails each leave the handler and one result, which is nil on failure. A missing
    // global leaves nothing, not even a handler.
    const Case cases[] = {{"Answer", true, 2}, {"Fails", false, 2}, {"NotThere", false, 0}};
    for (const Case& c : cases) {
        lua_pushstring(L, "below");
        lua_pushnumber(L, 7);
        lua_pushstring(L, c.global);
        lua_gettable(L, LUA_GLOBALSINDEX);
        TLuaFunction function(L);
        EXPECT_EQ(function.Call(), c.succeeds) << c.global;
        // The caller's two values stay at indices 1 and 2, the handler goes to 3, and the result
        // goes to 4.
        ASSERT_EQ(lua_gettop(L), 2 + c.pushed) << c.global;
        EXPECT_STREQ(lua_tostring(L, 1), "below");
        EXPECT_EQ(lua_tonumber(L, 2), 7);
        if (c.pushed == 2) {
            EXPECT_TRUE(lua_isfunction(L, 3));
            if (c.succeeds)
                EXPECT_EQ(lua_tonumber(L, 4), 42);
            else
                EXPECT_TRUE(lua_isnil(L, 4));
        }
        lua_settop(L, 0);
    }
    EXPECT_EQ(CountInLog("Lua error: "), 1) << Log();
    EXPECT_EQ(CountInLog("broken on purpose\n"), 1) << Log();
}

TEST_F(TLuaObjectWrapperTest, ThreadStaysAliveThroughCollections)
{
    // The new thread is popped off L and anchored by the wrapper, so the forced collection below
    // must not free it.
    auto thread = std::make_unique<TLuaThread>(L);
    EXPECT_EQ(lua_gettop(L), 0);
    lua_setgcthreshold(L, 0);
    lua_State* co = thread->GetThreadState();
    Run(L, "function Twice(x) return x * 2 end");
    lua_pushstring(co, "Twice");
    lua_gettable(co, LUA_GLOBALSINDEX); // shares the globals
    lua_pushnumber(co, 21);
    // lua_resume returns 0 when Twice returns normally, leaving 42 on the thread's stack.
    ASSERT_EQ(lua_resume(co, 1), 0);
    EXPECT_EQ(lua_tonumber(co, -1), 42);
    thread.reset();
    // Once the wrapper is gone, a collection may free the thread, and this must run without fault.
    lua_setgcthreshold(L, 0);
}

TEST_F(TLuaObjectWrapperTest, StackGuardRestoresTheTop)
{
    lua_pushnumber(L, 1);
    {
        // On leaving the scope, the guard sets the top back to its height at construction,
        // dropping 2 and 3.
        LuaStackGuard guard(L);
        lua_pushnumber(L, 2);
        lua_pushnumber(L, 3);
    }
    EXPECT_EQ(lua_gettop(L), 1);
}

} // namespace
