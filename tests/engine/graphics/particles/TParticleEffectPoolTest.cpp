#include "engine/graphics/particles/TParticleEffectPool.h"

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A burst of three particles on its first update, done on its second; it counts its
// loads and its restarts in the state.
constexpr const char* kBurst = "SetNumParticles(8) gLoads = (gLoads or 0) + 1 local age = 0 "
                               "function Restart() age = 0 gRestarts = (gRestarts or 0) + 1 end "
                               "function Update(dt) if age == 0 then Spawn(3) "
                               "else Done() end age = age + 1 end";
// One without Restart: it cannot be started over.
constexpr const char* kNoRestart = "SetNumParticles(8) function Update(dt) Done() end";

class TParticleEffectPoolTest : public EngineStateTest
{
protected:
    static std::string Eval(TLuaParticleSystem& system, const std::string& expression)
    {
        TScript& script = *system.GetScript();
        script.DoLuaString(("return tostring(" + expression + ")").c_str(), -1, 1);
        return script.PopString().CStr();
    }
    // Runs the burst to its end.
    static void Play(TLuaParticleSystem& system)
    {
        system.Update(16);
        EXPECT_EQ(system.GetCollection().GetCount(), 3);
        system.Update(16);
        EXPECT_TRUE(system.IsDone());
    }

    TParticleEffectPool mPool;
};

TEST_F(TParticleEffectPoolTest, AnEffectGivenBackComesBackRestartedWithoutLoadingAgain)
{
    std::unique_ptr<TLuaParticleSystem> first = mPool.Take(kBurst, "");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsDone());
    Play(*first);
    TLuaParticleSystem* kept = first.get();
    mPool.Give(std::move(first));
    EXPECT_EQ(mPool.GetIdleCount(), 1u);

    std::unique_ptr<TLuaParticleSystem> again = mPool.Take(kBurst, "");
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(mPool.GetIdleCount(), 0u);
    EXPECT_FALSE(again->IsDone());
    EXPECT_EQ(again->GetCollection().GetCount(), 0); // the last burst's particles are gone
    EXPECT_EQ(Eval(*again, "gLoads"), "1");
    EXPECT_EQ(Eval(*again, "gRestarts"), "1");
    Play(*again); // and it bursts again from its start
}

TEST_F(TParticleEffectPoolTest, APreludeRunsBeforeTheEffectAndSeparatesItsSystems)
{
    std::unique_ptr<TLuaParticleSystem> plain = mPool.Take(kBurst, "");
    std::unique_ptr<TLuaParticleSystem> tinted =
        mPool.Take(kBurst, "gTint = 'dark' gSeenByLoad = gLoads == nil");
    EXPECT_EQ(Eval(*tinted, "gTint"), "dark");
    EXPECT_EQ(Eval(*tinted, "gSeenByLoad"), "true");
    EXPECT_EQ(Eval(*plain, "gTint"), "nil");
    TLuaParticleSystem* tintedKept = tinted.get();
    mPool.Give(std::move(tinted));
    // An idle system of the other prelude is not taken for this one.
    std::unique_ptr<TLuaParticleSystem> plainAgain = mPool.Take(kBurst, "");
    EXPECT_NE(plainAgain.get(), tintedKept);
    EXPECT_EQ(Eval(*plainAgain, "gTint"), "nil");
    EXPECT_EQ(mPool.GetIdleCount(), 1u);
}

TEST_F(TParticleEffectPoolTest, WhatCannotBeUsedAgainIsFreed)
{
    // An effect without Restart is loaded afresh the next time.
    std::unique_ptr<TLuaParticleSystem> once = mPool.Take(kNoRestart, "");
    once->GetScript()->DoLuaString("gMarked = true");
    mPool.Give(std::move(once));
    std::unique_ptr<TLuaParticleSystem> fresh = mPool.Take(kNoRestart, "");
    EXPECT_EQ(Eval(*fresh, "gMarked"), "nil");
    EXPECT_FALSE(fresh->IsDone());
    EXPECT_EQ(mPool.GetIdleCount(), 0u);

    // An effect that does not load is done at once and not kept.
    std::unique_ptr<TLuaParticleSystem> missing = mPool.Take("effects/missing.lua", "");
    EXPECT_TRUE(missing->IsDone());
    mPool.Give(std::move(missing));
    EXPECT_EQ(mPool.GetIdleCount(), 0u);

    // Nor is a system the pool did not hand out.
    mPool.Give(std::make_unique<TLuaParticleSystem>());
    EXPECT_EQ(mPool.GetIdleCount(), 0u);
}

TEST_F(TParticleEffectPoolTest, PreparedSystemsAreTakenFirstAndLoadedOnce)
{
    mPool.Prepare(kBurst, "", 2);
    mPool.Prepare(kBurst, "", 2); // already there
    EXPECT_EQ(mPool.GetIdleCount(), 2u);
    std::unique_ptr<TLuaParticleSystem> a = mPool.Take(kBurst, "");
    std::unique_ptr<TLuaParticleSystem> b = mPool.Take(kBurst, "");
    EXPECT_EQ(mPool.GetIdleCount(), 0u);
    for (TLuaParticleSystem* system : {a.get(), b.get()}) {
        EXPECT_EQ(Eval(*system, "gLoads"), "1");
        Play(*system);
    }
    mPool.Prepare("effects/missing.lua", "", 3); // stops at the first that does not load
    EXPECT_EQ(mPool.GetIdleCount(), 0u);
}

TEST_F(TParticleEffectPoolTest, KeepsAtMostItsIdleShareOfOneEffect)
{
    std::vector<std::unique_ptr<TLuaParticleSystem>> out;
    for (size_t i = 0; i < TParticleEffectPool::kMostIdlePerEffect + 2; ++i)
        out.push_back(mPool.Take(kBurst, ""));
    for (std::unique_ptr<TLuaParticleSystem>& system : out)
        mPool.Give(std::move(system));
    EXPECT_EQ(mPool.GetIdleCount(), TParticleEffectPool::kMostIdlePerEffect);
    mPool.Clear();
    EXPECT_EQ(mPool.GetIdleCount(), 0u);
}

} // namespace
