#include "engine/graphics/sprite/TAnimationStatePool.h"

#include "engine/foundation/core/TTaskList.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/platform/TTimeSource.h"
#include "engine/script/TScript.h"
#include "engine/script/lua/LuaApi.h"
#include "tests/support/AnimationTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TAnimationStatePoolTest : public EngineStateTest
{
protected:
    static TTaskList& Tasks() { return TGraphicsHost::Get().GetAnimationTasks(); }
    static void Turn() { Tasks().RunAll(kPassEveryTurn); }
    // Two turns a state (opened, then its library loaded), and one more to find it full.
    static constexpr int kTurnsToFill = 2 * static_cast<int>(TAnimationStatePool::kReadyStates) + 1;
    // The ready counts after each of turns turns.
    static std::vector<size_t> CountsOverTurns(int turns)
    {
        std::vector<size_t> counts;
        for (int i = 0; i < turns; ++i) {
            Turn();
            counts.push_back(TAnimationStatePool::Get().GetReadyCount());
        }
        return counts;
    }
    // A four-frame strip whose script's Go plays frames 2 and 3, put in folder as name.
    static std::shared_ptr<TAnimatedTexture> GoingStrip(TImageFolder& folder, const char* name)
    {
        PutSheet(folder, "fx/sheet.png", 64, 16);
        folder.Put(std::string("fx/") + name + ".xml",
                   StripXml("sheet.png", 4, 8, 8, 0, 0,
                            "<script luascript=\"function Go() frames{2, 3} end\"/>"));
        return TAnimatedTexture::Get(TString("user:fx/") + name);
    }
    static bool HasFunction(TScript& script, const char* name)
    {
        lua_State* L = script.GetState();
        lua_pushstring(L, name);
        lua_gettable(L, LUA_GLOBALSINDEX);
        const bool found = lua_isfunction(L, -1);
        lua_pop(L, 1);
        return found;
    }

    TManualTimeSource mTime{1000};
};

TEST_F(TAnimationStatePoolTest, StatesComeWithTheLibraryAndTheCollectorHeldOff)
{
    EXPECT_EQ(TAnimationStatePool::Find(), nullptr);
    // The first take finds nothing ready and opens its state at once.
    std::unique_ptr<TScript> opened = TAnimationStatePool::Get().Take();
    CountsOverTurns(kTurnsToFill);
    std::unique_ptr<TScript> ready = TAnimationStatePool::Get().Take();
    for (TScript* script : {opened.get(), ready.get()}) {
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->IsValid());
        EXPECT_TRUE(HasFunction(*script, "frames"));
        EXPECT_TRUE(HasFunction(*script, "fadeout"));
        EXPECT_FALSE(HasFunction(*script, "SetCurrentFrame")) << "no sprite published yet";
        EXPECT_EQ(lua_getgcthreshold(script->GetState()), LUA_NOGCTHRESHOLD);
    }
    EXPECT_NE(opened->GetState(), ready->GetState());
}

TEST_F(TAnimationStatePoolTest, RefillsOneStateInTwoTurnsNeverJustAfterATakeThenSleeps)
{
    TAnimationStatePool& pool = TAnimationStatePool::Get();
    const size_t full = TAnimationStatePool::kReadyStates;
    std::vector<size_t> expected;
    for (size_t i = 1; i <= full; ++i)
        expected.insert(expected.end(), {i - 1, i});
    expected.push_back(full);
    EXPECT_EQ(CountsOverTurns(kTurnsToFill), expected) << "filling from empty";
    EXPECT_EQ(Tasks().TimeUntilDue(), TTask::kNeverDue) << "a full pool keeps no turn going";

    // Two sprites start in one turn: the next turn opens nothing, then a state every two.
    std::unique_ptr<TScript> first = pool.Take();
    std::unique_ptr<TScript> second = pool.Take();
    EXPECT_EQ(pool.GetReadyCount(), full - 2);
    EXPECT_EQ(Tasks().TimeUntilDue(), 0);
    EXPECT_EQ(CountsOverTurns(6),
              (std::vector<size_t>{full - 2, full - 2, full - 1, full - 1, full, full}));
    EXPECT_EQ(Tasks().TimeUntilDue(), TTask::kNeverDue);

    // A take between the two turns of a state gets that state, its library loaded then.
    std::unique_ptr<TScript> third = pool.Take();
    CountsOverTurns(2);
    EXPECT_EQ(pool.GetReadyCount(), full - 1);
    std::vector<std::unique_ptr<TScript>> emptied;
    while (pool.GetReadyCount() > 0)
        emptied.push_back(pool.Take());
    std::unique_ptr<TScript> halfOpened = pool.Take();
    ASSERT_NE(halfOpened, nullptr);
    EXPECT_TRUE(HasFunction(*halfOpened, "frames"));

    // Taking more than is ready opens the rest on the spot.
    std::vector<std::unique_ptr<TScript>> taken;
    for (size_t i = 0; i < full + 2; ++i) {
        taken.push_back(pool.Take());
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_TRUE(taken.back()->IsValid());
    }
    EXPECT_EQ(pool.GetReadyCount(), 0u);
}

// A sprite that goes hands its state to a reaper for the list's next turn: the pool opens
// none in that turn. Closings every turn keep it out at most kMostTurnsLeft turns in a row.
TEST_F(TAnimationStatePoolTest, ATurnThatClosesStatesIsLeftToThem)
{
    TImageFolder folder;
    std::shared_ptr<TAnimatedTexture> texture = GoingStrip(folder, "going");
    ASSERT_NE(texture, nullptr);
    TAnimationStatePool& pool = TAnimationStatePool::Get();
    const size_t full = TAnimationStatePool::kReadyStates;
    CountsOverTurns(kTurnsToFill);
    ASSERT_EQ(pool.GetReadyCount(), full);

    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
    sprite->SetTexture(texture);
    sprite->Play("Go");
    ASSERT_NE(sprite->GetScriptState(), nullptr);
    Turn(); // the turn after the take
    EXPECT_EQ(pool.GetReadyCount(), full - 1);
    sprite.reset();
    EXPECT_EQ(CountsOverTurns(3), (std::vector<size_t>{full - 1, full - 1, full}))
        << "the closing's turn, then the opening's two";

    // Closings every turn: each step of the opening comes after kMostTurnsLeft turns out.
    std::unique_ptr<TScript> taken = pool.Take();
    std::vector<size_t> counts;
    const int turns = 2 * (TAnimationStatePool::kMostTurnsLeft + 1);
    for (int i = 0; i < turns; ++i) {
        pool.LeaveNextTurn();
        Turn();
        counts.push_back(pool.GetReadyCount());
    }
    std::vector<size_t> expected(static_cast<size_t>(turns) - 1, full - 1);
    expected.push_back(full);
    EXPECT_EQ(counts, expected);
}

TEST_F(TAnimationStatePoolTest, SpritesStartOnReadyStatesAndTheListTakesThePoolAlong)
{
    TImageFolder folder;
    std::shared_ptr<TAnimatedTexture> texture = GoingStrip(folder, "pooled");
    ASSERT_NE(texture, nullptr);
    CountsOverTurns(kTurnsToFill);
    const size_t full = TAnimationStatePool::Get().GetReadyCount();
    ASSERT_EQ(full, TAnimationStatePool::kReadyStates);

    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
    sprite->SetTexture(texture);
    sprite->Play("Go");
    EXPECT_EQ(TAnimationStatePool::Get().GetReadyCount(), full - 1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    ASSERT_NE(sprite->GetScriptState(), nullptr);
    EXPECT_LT(lua_getgcthreshold(sprite->GetScriptState()->GetState()), LUA_NOGCTHRESHOLD)
        << "the sprite's state collects again once its scripts are in";
    mTime.Advance(16);
    Turn();
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    sprite.reset();

    // The pool and its ready states go with the list; the list's next user starts anew.
    Tasks().DeleteAll();
    EXPECT_EQ(TAnimationStatePool::Find(), nullptr);
    EXPECT_EQ(TAnimationStatePool::Get().GetReadyCount(), 0u);
}

} // namespace
