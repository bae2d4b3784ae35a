/*
 * Tests the TGameState store, a singleton that exists only while the facade is marked present. It
 * keeps a string value per key and passes each write and read through a chain of added handlers.
 * TProbeHandler logs every write it sees, claims writes to one key and rewrites reads of another,
 * so tests can see the order of the walk and where it stops. TCountingVolume is installed as the
 * master volume and counts its writes, so the mute tests can check that the store itself saves and
 * restores the volume. SetUp installs the volume and the store for every test.
 */
#include "engine/foundation/host/TGameState.h"

#include "engine/foundation/host/TGameStateHandler.h"
#include "engine/foundation/seams/TMasterVolume.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class TCountingVolume final : public TMasterVolume
{
public:
    float GetMasterVolume() const override { return mVolume; }
    void SetMasterVolume(float volume) override
    {
        mVolume = volume;
        ++mWrites;
    }
    float mVolume = 0.75f;
    int mWrites = 0;
};

// Records what it sees; takes writes of one key and rewrites reads of another.
class TProbeHandler final : public TGameStateHandler
{
public:
    // With the empty defaults, reads pass through unchanged unless the key itself is empty,
    // because strcmp matches "" only against "".
    TProbeHandler(std::vector<std::string>* seen, std::string name, const char* takes,
                  const char* rewrites = "", const char* rewriteTo = "")
        : mSeen(seen), mName(std::move(name)), mTakes(takes), mRewrites(rewrites),
          mRewriteTo(rewriteTo)
    {
    }
    bool SetState(const char* key, const char* value) override
    {
        mSeen->push_back(mName + ":" + key + "=" + value);
        // Returning true claims the write, and no later handler sees it.
        return std::strcmp(key, mTakes) == 0;
    }
    const char* GetState(const char* key, const char* value) override
    {
        return std::strcmp(key, mRewrites) == 0 ? mRewriteTo : value;
    }
    bool QueryMuteGame() override { return mMute; }
    bool IsHostPaused() override { return mPaused; }
    bool mMute = false;
    bool mPaused = false;

private:
    std::vector<std::string>* mSeen;
    std::string mName;
    const char* mTakes;
    const char* mRewrites;
    const char* mRewriteTo;
};

class TGameStateTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        TMasterVolume::Install(&mVolume);
        TGameState::SetFacadePresent(true);
    }
    // The master volume points at a member: it goes before the members do.
    void TearDown() override { ResetEngineState(); }
    TGameState& Store() { return *TGameState::Get(); }

    TCountingVolume mVolume;
    std::vector<std::string> mSeen;
};

TEST_F(TGameStateTest, ExistsOnlyWhileTheFacadeDoes)
{
    TGameState::Destroy();
    EXPECT_EQ(TGameState::Get(), nullptr);
    TGameState::SetFacadePresent(true);
    TGameState* store = TGameState::Get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TGameState::Get(), store);
}

TEST_F(TGameStateTest, CountersIncrementWhateverTheValue)
{
    // A key starting with ++ is a counter: each write adds one under the key without the prefix
    // and ignores the value, so two writes read "2" and "++hits" itself stays empty.
    Store().SetState("++hits", "99");
    Store().SetState("++hits", "");
    EXPECT_EQ(Store().GetState("hits"), TString("2"));
    EXPECT_EQ(Store().GetState("++hits"), TString(""));
    // The integer overload stores the number as decimal text.
    Store().SetState("score", 1234);
    EXPECT_EQ(Store().GetState("score"), TString("1234"));
}

TEST_F(TGameStateTest, AbsentKeyReadsEmpty)
{
    EXPECT_EQ(Store().GetState("nothing"), TString(""));
    EXPECT_FALSE(Store().QueryMuteGame());
}

TEST_F(TGameStateTest, MuteSavesAndRestoresTheMasterVolume)
{
    struct TStep
    {
        const char* value;
        float volumeAfter;
        int writesAfter;
    };
    const TStep steps[] = {
        {"1", 0.0f, 1},  // muted: saved 0.75, volume 0
        {"1", 0.0f, 1},  // already muted: nothing
        {"0", 0.75f, 2}, // restored
        {"0", 0.75f, 2}, // already unmuted: nothing
        {"1", 0.0f, 3},
    };
    for (const TStep& step : steps) {
        Store().SetState("mute", step.value);
        EXPECT_FLOAT_EQ(mVolume.mVolume, step.volumeAfter) << step.value;
        EXPECT_EQ(mVolume.mWrites, step.writesAfter) << step.value;
    }
    // The last step muted again, and the store reports it.
    EXPECT_TRUE(Store().QueryMuteGame());
}

TEST_F(TGameStateTest, HandlerTakingMuteLeavesVolumeButStoreChanges)
{
    // Handler a claims mute, so the store never writes the volume, yet it still records "1" and
    // QueryMuteGame answers from that value, since this handler's own mMute is false.
    TGameState::AddHandler(std::make_unique<TProbeHandler>(&mSeen, "a", "mute"));
    Store().SetState("mute", "1");
    EXPECT_EQ(mVolume.mWrites, 0);
    EXPECT_EQ(Store().GetState("mute"), TString("1"));
    EXPECT_TRUE(Store().QueryMuteGame());
}

TEST_F(TGameStateTest, FirstHandlerTakingAWriteEndsTheWalk)
{
    TGameState::AddHandler(std::make_unique<TProbeHandler>(&mSeen, "a", "x"));
    TGameState::AddHandler(std::make_unique<TProbeHandler>(&mSeen, "b", "y"));
    TGameState::AddHandler(std::make_unique<TProbeHandler>(&mSeen, "c", "none"));
    Store().SetState("y", "1");
    Store().SetState("x", "2");
    Store().SetState("z", "3");
    // y passes a and is claimed by b, so c never sees it; a claims x at once; no handler claims z,
    // so all three see it in the order they were added.
    std::vector<std::string> expected = {"a:y=1", "b:y=1", "a:x=2", "a:z=3", "b:z=3", "c:z=3"};
    EXPECT_EQ(mSeen, expected);
}

TEST_F(TGameStateTest, RewritingHandlerChangesReadsNotTheStore)
{
    TGameState::AddHandler(std::make_unique<TProbeHandler>(&mSeen, "a", "", "systemmode", "zylom"));
    TGameState::AddHandler(std::make_unique<TProbeHandler>(&mSeen, "b", "", "level", "7"));
    // The store keeps "plain", but each read passes through both handlers; b answers "7" for level
    // even though level was never written.
    Store().SetState("systemmode", "plain");
    EXPECT_EQ(Store().GetState("systemmode"), TString("zylom"));
    EXPECT_EQ(Store().GetState("level"), TString("7"));
    // Destroying the store drops its handlers, so the new store reads level as empty.
    TGameState::Destroy();
    TGameState::SetFacadePresent(true);
    EXPECT_EQ(Store().GetState("level"), TString("")) << "handlers went with the old store";
}

TEST_F(TGameStateTest, HandlersAddedBeforeTheStoreTakePart)
{
    TGameState::Destroy();
    // An empty key to take means this handler claims no ordinary write.
    auto handler = std::make_unique<TProbeHandler>(&mSeen, "early", "");
    handler->mPaused = true;
    handler->mMute = true;
    TGameState::AddHandler(std::move(handler));
    // AnyHandlerPaused consults handlers even while no store exists.
    EXPECT_TRUE(TGameState::AnyHandlerPaused());
    TGameState::SetFacadePresent(true);
    Store().SetState("cmdline", "-x");
    EXPECT_EQ(mSeen, std::vector<std::string>{"early:cmdline=-x"});
    // Nothing was stored under mute, so true comes from the handler's mMute.
    EXPECT_TRUE(Store().QueryMuteGame());
    EXPECT_FALSE(Store().QueryRestartMode());
    EXPECT_FALSE(Store().QueryJumpToMenu());
}

} // namespace
