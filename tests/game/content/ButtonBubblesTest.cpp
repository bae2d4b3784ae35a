// The buttons' particle effect of the build's content (fx/buttonbubbles.lua): it must
// load without a script error, put its bubbles over a button's face and above it while
// gActive is set, take the size a button gives it, and end once gActive is cleared.

#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The renderer's attributes: pPosition 0 (x, y), pUp 2, pScale 4, pColor 5.
constexpr int kPosition = 0;
constexpr int kScale = 4;
constexpr int kFrameMs = 20;

class ButtonBubbles : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        TPathMap& paths = TPathMap::Get();
        paths.SetDataFolders(mFolder.Path().c_str(), mFolder.Path().c_str(),
                             mFolder.Path().c_str());
        paths.SetWorkingFolder(VELMORA_BINARY_DIR);
        paths.LoadFinalList();
    }

    void Run(int ms)
    {
        for (int t = 0; t < ms; t += kFrameMs)
            mSystem.Update(kFrameMs);
    }

    std::string Eval(const std::string& expression)
    {
        TScript& script = *mSystem.GetScript();
        script.DoLuaString(("return " + expression).c_str(), -1, 1);
        return script.PopString().CStr();
    }

    TTempFolder mFolder;
    TLuaParticleSystem mSystem;
};

TEST_F(ButtonBubbles, RiseOverTheButtonWhileActiveAndEndOnceCleared)
{
    ASSERT_TRUE(mSystem.Load("fx/buttonbubbles.lua"));
    EXPECT_EQ(Eval("type(Create)"), "function");
    EXPECT_EQ(Eval("tostring(gActive)"), "true");
    EXPECT_EQ(Eval("type(fScale)"), "table") << "an expression a button can scale";

    Run(1000);
    const auto& live = mSystem.GetCollection().GetLive();
    ASSERT_GT(live.size(), 10u);
    int above = 0;
    for (const float* particle : live) {
        EXPECT_LE(std::abs(particle[kPosition]), 120.0f) << "over the button's width";
        EXPECT_LT(particle[kPosition + 1], 20.0f) << "never below its face";
        EXPECT_GT(particle[kScale], 0.3f);
        EXPECT_LT(particle[kScale], 0.8f);
        above += particle[kPosition + 1] < -20.0f ? 1 : 0;
    }
    EXPECT_GT(above, 0) << "some have risen above the button";
    EXPECT_FALSE(mSystem.IsDone());

    mSystem.GetScript()->DoLuaString("gActive = false");
    Run(1000);
    EXPECT_FALSE(mSystem.IsDone()) << "the last bubbles are still rising";
    Run(1000);
    EXPECT_TRUE(mSystem.IsDone());
    EXPECT_EQ(mSystem.GetCollection().GetCount(), 0);
}

} // namespace
