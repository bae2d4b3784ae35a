/*
 * Checks the hooks InstallLuaHooks sets up. luaL_loadfile reads scripts through the engine's file
 * layer, so plain files, package entries and missing files each behave as asserted. An error
 * raised outside any protected call ends the process with exit code 1 and logs its message.
 * LoadAndRun loads and runs one file, returning its single result as text, or the error message
 * prefixed with "error: ".
 */
#include "engine/script/LuaHooks.h"

#include "engine/foundation/files/TPackageList.h"
#include "engine/foundation/files/TPackageWriter.h"
#include "engine/foundation/files/TPathMap.h"
#include "tests/support/ScriptTestSupport.h"

#include <cstdlib>

namespace {

class LuaHooksTest : public ScriptStateTest
{
protected:
    void SetUp() override
    {
        ScriptStateTest::SetUp();
        InstallLuaHooks();
    }

    std::string LoadAndRun(const std::string& path)
    {
        if (luaL_loadfile(L, path.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
            return std::string("error: ") + lua_tostring(L, -1);
        std::string result = lua_tostring(L, -1);
        lua_settop(L, 0);
        return result;
    }
};

TEST_F(LuaHooksTest, ScriptFilesAreReadThroughTheFileLayer)
{
    EXPECT_EQ(LoadAndRun(WriteFile("disk.lua", "return 'from disk'")), "from disk");

    // A package entry read as text: the file layer drops its carriage returns.
    TPackageWriter writer;
    ASSERT_TRUE(writer.Add("luahookstest/packaged.lua", "return [[from the\r\npackage]]\r\n"));
    ASSERT_TRUE(writer.WriteFile(mFolder / "scripts.hvp"));
    // The package must be loaded into the path map before its entry can be read by its virtual
    // path.
    ASSERT_TRUE(LoadPackageDirectory(TPathMap::Get(), VirtualPath("scripts.hvp").c_str()));
    EXPECT_EQ(LoadAndRun("luahookstest/packaged.lua"), "from the\npackage");

    // A missing file's error names the path and adds the system's message.
    EXPECT_EQ(LoadAndRun(VirtualPath("missing.lua")),
              "error: cannot read " + VirtualPath("missing.lua") + ": No such file or directory");
}

TEST_F(LuaHooksTest, AnUnprotectedErrorEndsTheProcessAndIsLogged)
{
    // EXPECT_EXIT runs the block in a child process and checks the exit code and that stderr
    // matches the message.
    EXPECT_EXIT(
        {
            lua_pushstring(L, "out of bounds");
            lua_error(L);
        },
        ::testing::ExitedWithCode(1), "unprotected error in call to Lua API: out of bounds");
    EXPECT_EQ(CountInLog("unprotected error in call to Lua API: out of bounds"), 1);
}

} // namespace
