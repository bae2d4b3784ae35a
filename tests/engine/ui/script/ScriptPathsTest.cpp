// Script files named by a path that leaves its folder: loadfile and dofile cannot read
// them, as if they were missing, nothing of them runs or reaches the log, and the script
// and its dialog go on. Names inside their folder load as before.

#include "engine/ui/widgets/TButton.h"
#include "tests/engine/ui/script/WindowScriptTestSupport.h"

#include <string>

namespace {

// The temporary folder holds the data folders and the working folder one level down, and
// beside them two files a name may try to reach: a script that would mark it ran, and a
// text that a compile error would quote.
class ScriptPaths : public TWindowScriptTest
{
protected:
    ScriptPaths()
    {
        const std::string data = mFolder.Path() + "/data";
        TPathMap::Get().SetDataFolders((data + "/user").c_str(), (data + "/common").c_str(),
                                       (data + "/desktop").c_str());
        TPathMap::Get().SetWorkingFolder((mFolder.Path() + "/work").c_str());
        mFolder.Put("data/user/inside.lua", "gInsideRuns = (gInsideRuns or 0) + 1");
        mFolder.Put("data/common/keep.txt", "");
        mFolder.Put("data/desktop/keep.txt", "");
        mFolder.Put("work/keep.txt", "");
        mFolder.Put("outside.lua", "gOutsideRan = 'secretword'");
        mFolder.Put("garbage.txt", "secretword secretword");
        AddFile("dlg/menu.lua", "MakeDialog { Button { name = 'go', w = 5, h = 5 } } "
                                "SetCommand('go', function() dofile(gName) end)");
    }

    // A Lua string literal of text (bytes escaped as decimal codes).
    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "\"";
        for (unsigned char c : text)
            quoted += "\\" + std::to_string(c);
        return quoted + "\"";
    }

    TButton* GoButton() { return Manager().GetTopModal()->FindChild<TButton>("go"); }
};

TEST_F(ScriptPaths, ANameThatLeavesItsFolderCannotBeReadAndTheDialogGoesOn)
{
    const std::string refused[] = {
        "user:../../outside.lua",
        "USER:..\\..\\outside.lua",
        "user:sub/../../../outside.lua",
        "common:../../garbage.txt",
        "desktop:../../outside.lua",
        "::../outside.lua",
        "::../garbage.txt",
        "::" + mFolder.Path() + "/outside.lua",
        "::/etc/passwd",
        "assets/::../garbage.txt",
        "assets/user:../../outside.lua",
    };
    StartDialog("DoModal('dlg/menu.lua')");
    ASSERT_EQ(Depth(), 2);
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const std::string message = "cannot read " + name + ": Permission denied";
        Run("gName = " + Quoted(name));
        Run("gChunk, gLoadError = loadfile(gName)");
        EXPECT_EQ(GlobalString("gChunk"), "nil");
        EXPECT_EQ(GlobalString("gLoadError"), message);
        Run("gDone, gDoError = pcall(dofile, gName)");
        EXPECT_EQ(GlobalString("gDone"), "false");
        EXPECT_EQ(GlobalString("gDoError"), message);

        // Unprotected, in a command of the open dialog: logged, and the dialog goes on.
        TButton* go = GoButton();
        ASSERT_NE(go, nullptr);
        go->Press();
        EXPECT_EQ(mFolder.CountLogLines("goes on waiting: " + message), 1);
        EXPECT_EQ(Depth(), 2);
        EXPECT_EQ(Script().GetWaiting(), TWindowScript::TWaiting::ForMessage);
        Deliver(1001, name.c_str());
        EXPECT_EQ(Eval("gLastMessage.name"), name);
    }
    EXPECT_EQ(GlobalString("gOutsideRan"), "nil");
    const std::string log = TTempFolder::Read(mFolder.Path() + "/logfile.txt");
    EXPECT_EQ(log.find("secretword"), std::string::npos);
    EXPECT_EQ(log.find("root:"), std::string::npos);
}

TEST_F(ScriptPaths, ANameInsideItsFolderLoadsAsBefore)
{
    const std::string names[] = {
        "user:inside.lua",
        "USER:Inside.LUA",
        "user:sub/../inside.lua",
        "user:.\\inside.lua",
        "assets/user:inside.lua",
        // A name is cut at a NUL byte: what is read is the name before it.
        std::string("user:inside.lua\0../../outside.lua", 33),
    };
    int runs = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Run("gName = " + Quoted(name));
        Run("gChunk, gLoadError = loadfile(gName)");
        EXPECT_EQ(GlobalString("gLoadError"), "nil");
        Run("dofile(gName)");
        EXPECT_EQ(GlobalNumber("gInsideRuns"), ++runs);
    }
    EXPECT_EQ(GlobalString("gOutsideRan"), "nil");
}

} // namespace
