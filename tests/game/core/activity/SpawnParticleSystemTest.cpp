// Particle effects started in the running activity's foreground, on the in-process
// engine over the activity tests' content.

#include "game/core/activity/SpawnParticleSystem.h"

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"
#include "tests/game/core/activity/ActivityTestSupport.h"

#include <memory>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::TestActivity;

// The effect every successful spawn here loads; its script keeps gLoads and gActive, which Loads
// and IsActive read back from the system's own script state.
constexpr const char* kEffect = "effects/counting.lua";

class SpawnParticleSystemOnEngine : public ActivityScene
{
protected:
    // Takes the reference before moving the activity into the manager, because after std::move the
    // unique_ptr is empty; the manager then owns the activity for the rest of the test.
    TestActivity& Start()
    {
        auto activity = std::make_unique<TestActivity>();
        TestActivity& started = *activity;
        Manager().PushActivity(std::move(activity));
        return started;
    }
    // The effect's loads since its state began, and whether it was made active.
    static double Loads(TLuaParticleSystem& system)
    {
        return system.GetScript()->GetGlobalNumber("gLoads");
    }
    static bool IsActive(TLuaParticleSystem& system)
    {
        // A gActive that is nil or anything but true yields 0, so an effect never loaded reads as
        // inactive; PopNumber takes the chunk's one result back off.
        system.GetScript()->DoLuaString("return gActive == true and 1 or 0", -1, 1);
        return system.GetScript()->PopNumber() == 1.0;
    }
};

TEST_F(SpawnParticleSystemOnEngine, AnEffectLoadsActiveInTheActivitysForeground)
{
    TestActivity& activity = Start();
    TLuaParticleSystem system;
    SpawnParticleSystem(&system, kEffect, false, TVec3(40, 50, 0));
    ASSERT_EQ(activity.GetForegroundParticles().size(), 1u);
    EXPECT_EQ(activity.GetForegroundParticles()[0].first, &system);
    EXPECT_FLOAT_EQ(activity.GetForegroundParticles()[0].second.x, 40.0f);
    EXPECT_FLOAT_EQ(activity.GetForegroundParticles()[0].second.y, 50.0f);
    EXPECT_TRUE(activity.GetBackgroundParticles().empty());
    EXPECT_EQ(Loads(system), 1.0);
    EXPECT_TRUE(IsActive(system));

    // Again without a reset: the same state loads the effect a second time and the
    // system moves; with a reset it starts over in a fresh state.
    SpawnParticleSystem(&system, kEffect, false, TVec3(60, 70, 0));
    EXPECT_EQ(Loads(system), 2.0);
    // Still one entry: spawning a system already in the foreground moves it to the new point (x
    // 60) rather than adding a second.
    ASSERT_EQ(activity.GetForegroundParticles().size(), 1u);
    EXPECT_FLOAT_EQ(activity.GetForegroundParticles()[0].second.x, 60.0f);
    SpawnParticleSystem(&system, kEffect, true, TVec3(60, 70, 0));
    EXPECT_EQ(Loads(system), 1.0);
    EXPECT_TRUE(IsActive(system));
    // Empties the activity's lists before the stack-owned system is destroyed at the end of the
    // test.
    activity.ClearParticleSystems();
}

TEST_F(SpawnParticleSystemOnEngine, AMissingEffectIsDoneAtOnceAndShowsNowhere)
{
    TestActivity& activity = Start();
    TLuaParticleSystem system;
    // Seeds gLoads with 7 so any reset or load would change it; it stays 7 although a reset was
    // asked, so a file that can't load leaves the state as it was.
    system.GetScript()->DoLuaString("gLoads = 7");
    // Covers a path with no file and an empty name; only the first is checked in the log below.
    for (const char* file : {"effects/missing.lua", ""}) {
        SpawnParticleSystem(&system, file, true, TVec3(1, 2, 0));
        EXPECT_TRUE(activity.GetForegroundParticles().empty()) << file;
        EXPECT_EQ(Loads(system), 7.0) << "not reset: " << file;
        EXPECT_FALSE(IsActive(system)) << file;
        EXPECT_TRUE(system.IsDone()) << "nothing waits on it: " << file;
    }
    EXPECT_NE(
        mEngine.Log().find("no effect file \"effects/missing.lua\"; the effect counts as done"),
        std::string::npos);
    // A null system adds nothing to the activity.
    SpawnParticleSystem(nullptr, kEffect, true, TVec3(1, 2, 0));
    EXPECT_TRUE(activity.GetForegroundParticles().empty());
}

TEST_F(SpawnParticleSystemOnEngine, AnEffectWhoseScriptFailsIsDoneAtOnce)
{
    TestActivity& activity = Start();
    TLuaParticleSystem system;
    SpawnParticleSystem(&system, "effects/broken.lua", false, TVec3(1, 2, 0));
    EXPECT_TRUE(system.IsDone());
    EXPECT_TRUE(activity.GetForegroundParticles().empty());
}

// No Start here, so no activity is running: the effect still loads and turns active, and only the
// placement is skipped.
TEST_F(SpawnParticleSystemOnEngine, WithoutAnActivityTheEffectLoadsButShowsNowhere)
{
    TLuaParticleSystem system;
    SpawnParticleSystem(&system, kEffect, false, TVec3(1, 2, 0));
    EXPECT_EQ(Loads(system), 1.0);
    EXPECT_TRUE(IsActive(system));
}

} // namespace
