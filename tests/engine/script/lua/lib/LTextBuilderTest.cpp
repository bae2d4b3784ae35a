#include "engine/script/lua/lib/LTextBuilder.h"

#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "tests/engine/script/lua/LuaTestState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Appending nothing to a builder that has no block yet touches no block: the builder
// stays empty and pushes "", and later text builds as usual.
TEST(LTextBuilderTest, AppendingNothingBeforeTheFirstBlockIsSafe)
{
    LuaTestState state;
    lua_State* L = state.L();
    std::string pushed;
    const std::string error = RunProtected(L, [&pushed](lua_State* L) {
        LTextBuilder empty(L);
        empty.Append("", 0);
        empty.Append(nullptr, 0);
        empty.Append(std::size_t{0}, 'x');
        empty.AppendRepeated("ab", 2, 0);
        EXPECT_EQ(empty.Size(), 0u);
        empty.Push();
        pushed = lua_tostring(L, -1);
        lua_pop(L, 1);

        LTextBuilder later(L);
        later.Append(nullptr, 0);
        later.Append("tea", 3);
        later.Append(std::size_t{0}, '-');
        later.Append(std::size_t{2}, '!');
        later.Push();
        pushed += lua_tostring(L, -1);
        lua_pop(L, 1);
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(pushed, "tea!!");
}

// The string library's first piece of a result may be empty.
TEST(LTextBuilderTest, AResultThatStartsEmptyBuildsInTheStringLibrary)
{
    LuaTestState state;
    lua_State* L = state.L();
    luaopen_string(L);
    const char* code = "return string.format('%s', '') .. string.format('%s%d', '', 7) .. "
                       "string.rep('', 3) .. string.lower('')";
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=test"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
    EXPECT_STREQ(lua_tostring(L, -1), "7");
}

} // namespace
