/*
 * Drives TMsnZylomHandler, the host bridge installed as a TGameState handler, entirely through
 * store writes and reads. Its messages leave through a THostTransport as packed 8-byte pieces,
 * which TRecordingTransport joins back into strings up to each NUL while recording how many bytes
 * each piece of the latest message used. Host requests arrive as numeric codes written to
 * windowmessage. The tests advance the clock by hand through mTime, TFakeVolume holds the master
 * volume, and the pauseCursor hook logs each call. SetUp installs the volume, the store and the
 * hooks before any test installs a handler.
 */
#include "engine/foundation/host/TMsnZylomHandler.h"

#include "engine/foundation/host/TGameState.h"
#include "engine/foundation/host/THostLogTransport.h"
#include "engine/foundation/host/THostTransport.h"
#include "engine/foundation/seams/TMasterVolume.h"
#include "engine/platform/TTimeSource.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TFakeVolume final : public TMasterVolume
{
public:
    float GetMasterVolume() const override { return mVolume; }
    void SetMasterVolume(float volume) override { mVolume = volume; }
    float mVolume = 1.0f;
};

struct TRecord
{
    std::vector<std::string> messages;
    std::vector<size_t> pieceBytes; // meaningful bytes per piece of the last message
    // Holds the text of a message until its NUL arrives, which may take several pieces.
    std::string current;
};

// Reassembles the 8-byte pieces the way a host reads them: up to the NUL.
class TRecordingTransport final : public THostTransport
{
public:
    explicit TRecordingTransport(TRecord* record) : mRecord(record) {}
    // Bytes are taken lowest first, bytes 0 to 3 from low and 4 to 7 from high; bytes after a NUL
    // in the same piece are ignored.
    void PostPiece(uint32_t low, uint32_t high) override
    {
        // A piece that arrives with nothing pending starts a new message, so the per-piece counts
        // start over.
        if (mRecord->current.empty())
            mRecord->pieceBytes.clear();
        size_t used = 0;
        for (int i = 0; i < 8; ++i) {
            uint32_t word = i < 4 ? low : high;
            char c = char((word >> (8 * (i % 4))) & 0xff);
            // The count is taken before the NUL check so that the terminator counts as used: a
            // 32-character message ends with a piece of 1.
            ++used;
            if (c == 0) {
                mRecord->messages.push_back(mRecord->current);
                mRecord->current.clear();
                break;
            }
            mRecord->current += c;
        }
        mRecord->pieceBytes.push_back(used);
    }

private:
    TRecord* mRecord;
};

class TMsnZylomHandlerTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        TMasterVolume::Install(&mVolume);
        TGameState::SetFacadePresent(true);
        THostBridgeHooks hooks;
        hooks.pauseCursor = [this](bool paused) { mCursorCalls.push_back(paused); };
        TMsnZylomHandler::SetHooks(hooks);
    }
    // The master volume and the hooks point at members: they go before the members do.
    void TearDown() override { ResetEngineState(); }
    void InstallMsn(bool pq = false)
    {
        TMsnZylomHandler::InstallMsnHandler(std::make_unique<TRecordingTransport>(&mRecord), pq);
    }
    void InstallZylom()
    {
        TMsnZylomHandler::InstallZylomHandler(std::make_unique<TRecordingTransport>(&mRecord));
    }
    void Set(const char* key, const char* value) { TGameState::Get()->SetState(key, value); }
    // The code is written as decimal text, the same form a host request takes in the store.
    void Request(int code) { Set("windowmessage", std::to_string(code).c_str()); }
    void StartRunningGame()
    {
        Set("sessionready", "0");
        Request(7);
    }

    TFakeVolume mVolume;
    TRecord mRecord;
    TManualTimeSource mTime{100000};
    std::vector<bool> mCursorCalls;
};

TEST_F(TMsnZylomHandlerTest, MessagesGoOutInPiecesOfEightBytes)
{
    InstallZylom();
    Set("gameover", "1");
    ASSERT_EQ(mRecord.messages.size(), 1u);
    EXPECT_EQ(mRecord.messages[0], "GameEnd(\"<gamedata></gamedata>\")");
    // 32 characters and the NUL: four full pieces and one of a single byte.
    EXPECT_EQ(mRecord.pieceBytes, (std::vector<size_t>{8, 8, 8, 8, 1}));

    Set("gamemode", "m1");
    EXPECT_EQ(mRecord.messages.back(), "GameReady(\"<data><mode>m1</mode></data>\")");
    // 41 characters plus the NUL make 42 bytes: five full pieces and one of 2.
    EXPECT_EQ(mRecord.pieceBytes.size(), 6u);
    EXPECT_EQ(mRecord.pieceBytes.back(), 2u); // 41 characters and the NUL
}

TEST_F(TMsnZylomHandlerTest, MessageTextsAndBreakpointNumbers)
{
    InstallZylom();
    // Breakpoints are numbered from 1 in the order they are hit.
    Set("breaknow", "");
    Set("breaknow", "");
    Set("pause", "1");
    // A repeated pause or sessionready with no change in between posts nothing.
    Set("pause", "1");
    Set("pause", "0");
    Set("sessionready", "0");
    Set("sessionready", "0");
    std::vector<std::string> expected = {
        "GameBreak(\"<data><breakpoint>1</breakpoint></data>\")",
        "GameBreak(\"<data><breakpoint>2</breakpoint></data>\")",
        "GamePause(\"<data>true</data>\")",
        "GamePause(\"<data>false</data>\")",
        "SessionReady(\"<data></data>\")",
    };
    EXPECT_EQ(mRecord.messages, expected);
}

TEST_F(TMsnZylomHandlerTest, ScoreBroadcastsAreThrottledToOnePerFiveSeconds)
{
    InstallZylom();
    Set("score", "5");
    EXPECT_TRUE(mRecord.messages.empty()) << "no game runs yet";
    Request(7);
    mTime.Advance(2000);
    // Tracing from game start: a score at 2 s posts; at 5 s, only 3 s after it, nothing; at 8 s, 6
    // s after it, a post; at 12.999 s, 4.999 s after it, nothing. The time field is in whole
    // seconds of play.
    const std::pair<uint32_t, bool> writes[] = {
        {0, true}, {3000, false}, {3000, true}, {4999, false}};
    for (const auto& [advance, posted] : writes) {
        mTime.Advance(advance);
        size_t before = mRecord.messages.size();
        Set("score", "42");
        EXPECT_EQ(mRecord.messages.size(), before + (posted ? 1 : 0)) << advance;
    }
    EXPECT_EQ(mRecord.messages[0],
              "ScoreBroadcast(\"<game><score>42</score><time>2</time></game>\")");
    EXPECT_EQ(mRecord.messages[1],
              "ScoreBroadcast(\"<game><score>42</score><time>8</time></game>\")");
}

TEST_F(TMsnZylomHandlerTest, MsnSessionMutesUntilAGameRunsUnlessHostSoundIsOff)
{
    InstallMsn();
    // With this handler, a ready session mutes and reports a host pause until code 7 starts a
    // game.
    Set("sessionready", "0");
    EXPECT_EQ(mVolume.mVolume, 0.0f);
    EXPECT_TRUE(TGameState::AnyHandlerPaused());
    Request(7);
    EXPECT_EQ(mVolume.mVolume, 1.0f);
    EXPECT_FALSE(TGameState::AnyHandlerPaused());
    // Code 2 turns the host sound off, and a later 7 keeps it off until code 3.
    Request(2);
    EXPECT_EQ(mVolume.mVolume, 0.0f);
    Request(7);
    EXPECT_EQ(mVolume.mVolume, 0.0f) << "host sound is still off";
    Request(3);
    EXPECT_EQ(mVolume.mVolume, 1.0f);
}

TEST_F(TMsnZylomHandlerTest, RestartRequestsFollowTheFirstGameRule)
{
    InstallMsn();
    TGameState& store = *TGameState::Get();
    // A game with none before it is a first game and asks no restart; the next 7 does. Each query
    // takes the request, so it answers true only once.
    Request(7);
    EXPECT_FALSE(store.QueryRestartMode());
    Request(7);
    EXPECT_TRUE(store.QueryRestartMode());
    EXPECT_FALSE(store.QueryRestartMode()) << "taken";
    Request(1);
    EXPECT_TRUE(store.QueryJumpToMenu());
    EXPECT_FALSE(store.QueryJumpToMenu());
    Request(7);
    EXPECT_FALSE(store.QueryRestartMode()) << "a game after the menu is a first game";
    Request(8);
    EXPECT_TRUE(store.QueryRestartMode());
    // Codes outside the handled ones ask neither a restart nor the menu.
    for (int code : {0, 11, -3}) {
        Request(code);
        EXPECT_FALSE(store.QueryRestartMode());
        EXPECT_FALSE(store.QueryJumpToMenu());
    }
}

TEST_F(TMsnZylomHandlerTest, PqSwitchPostsNothingAndMarksAGameRunning)
{
    InstallMsn();
    // Installing again replaces the first handler; in this mode nothing is posted, and a game
    // counts as running, so the volume stays on and even a score 6 s later is not sent.
    InstallMsn(true);
    Set("gameover", "1");
    Set("breaknow", "");
    EXPECT_TRUE(mRecord.messages.empty());
    EXPECT_EQ(mVolume.mVolume, 1.0f) << "a game runs, so MSN mode leaves sound on";
    mTime.Advance(6000);
    Set("score", "1");
    EXPECT_TRUE(mRecord.messages.empty());
}

TEST_F(TMsnZylomHandlerTest, OneHandlerOnlyWhateverTheSwitches)
{
    InstallMsn();
    InstallMsn(true);
    InstallZylom();
    TMsnZylomHandler::Uninstall();
    InstallZylom();
    // Only one message, with breakpoint 1, so a single handler remains and its breakpoint count
    // started fresh.
    Set("breaknow", "");
    EXPECT_EQ(mRecord.messages,
              std::vector<std::string>{"GameBreak(\"<data><breakpoint>1</breakpoint></data>\")"});
}

TEST_F(TMsnZylomHandlerTest, MuteIsTakenByTheBridge)
{
    InstallZylom();
    // The bridge claims mute and sets the volume itself, and QueryMuteGame follows.
    Set("mute", "1");
    EXPECT_EQ(mVolume.mVolume, 0.0f);
    EXPECT_TRUE(TGameState::Get()->QueryMuteGame());
    Set("mute", "0");
    EXPECT_EQ(mVolume.mVolume, 1.0f);
    EXPECT_FALSE(TGameState::Get()->QueryMuteGame());
}

TEST_F(TMsnZylomHandlerTest, ReadsOfSystemModeAndRestartButton)
{
    // The stored value stays, but each installed handler rewrites reads of systemmode with its own
    // mode; unknown keys still read empty.
    TGameState::Get()->SetState("systemmode", "stored");
    InstallZylom();
    EXPECT_EQ(TGameState::Get()->GetState("systemmode"), TString("zylom"));
    InstallMsn();
    EXPECT_EQ(TGameState::Get()->GetState("systemmode"), TString("msn"));
    EXPECT_EQ(TGameState::Get()->GetState("other"), TString(""));
}

TEST_F(TMsnZylomHandlerTest, CommercialIntervalFromTheCommandLine)
{
    InstallZylom();
    struct TCase
    {
        const char* commandLine;
        int playSeconds;
        const char* restartButton;
    };
    // An interval of 30 leaves the button at "0" after 30 s and 1 ms of play, and shows "1" after
    // 31 s and 1 ms; the = form also works; a missing value sets no interval, so even 1000 s gives
    // "0".
    const TCase cases[] = {
        {"game.exe", 1000, "0"},
        {"game.exe -com_interval 30", 30, "0"},
        {"game.exe -com_interval 30", 31, "1"},
        {"game.exe -com_interval=5 -zylom", 6, "1"},
        {"game.exe -com_interval", 1000, "0"}, // no value: no interval
        {"game.exe -com_interval ", 1000, "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.commandLine);
        Set("cmdline", c.commandLine);
        Request(7);
        mTime.Advance(uint32_t(c.playSeconds) * 1000 + 1);
        EXPECT_EQ(TGameState::Get()->GetState("restartbutton"), TString(c.restartButton));
    }
}

TEST_F(TMsnZylomHandlerTest, HostPauseHoldsBackTheTimerAndPlayClock)
{
    InstallMsn();
    StartRunningGame();
    mCursorCalls.clear();
    mTime.Advance(1000);
    // Code 4 pauses for the host: it sets the flag and silences the game.
    Request(4);
    EXPECT_TRUE(TMsnZylomHandler::IsHostPausedFlag());
    EXPECT_EQ(mVolume.mVolume, 0.0f);
    mTime.Advance(2500);
    // A second 4 during the pause changes nothing, so the paused time stays 2500.
    Request(4);
    // Code 5 resumes; the cursor hook was called once each way.
    Request(5);
    EXPECT_FALSE(TMsnZylomHandler::IsHostPausedFlag());
    EXPECT_EQ(TMsnZylomHandler::GetHostPausedTime(), 2500 + 0);
    EXPECT_EQ(mCursorCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(mVolume.mVolume, 1.0f);
    mTime.Advance(5000);
    Set("score", "9");
    // 1 s before the pause and 5 s after it; the paused 2.5 s do not count.
    EXPECT_EQ(mRecord.messages.back(),
              "ScoreBroadcast(\"<game><score>9</score><time>6</time></game>\")");
}

TEST_F(TMsnZylomHandlerTest, GamePauseDuringHostPauseKeepsTheCursorAlone)
{
    InstallZylom();
    Request(7);
    Set("pause", "1");
    mCursorCalls.clear();
    // The game's own pause is already on, so the host pause and resume leave the cursor hook alone
    // and the volume at 0.
    Request(4);
    Request(5);
    EXPECT_TRUE(mCursorCalls.empty());
    EXPECT_EQ(mVolume.mVolume, 0.0f) << "the game's own pause keeps it silent";
    Set("pause", "0");
    EXPECT_EQ(mVolume.mVolume, 1.0f);
}

TEST_F(TMsnZylomHandlerTest, NothingHappensOutsideAHost)
{
    // With no bridge installed, the code is only stored, and every query keeps its default.
    TGameState::Get()->SetState("windowmessage", "7");
    EXPECT_FALSE(TMsnZylomHandler::TakeRestartRequest());
    EXPECT_FALSE(TMsnZylomHandler::IsHostPausedFlag());
    EXPECT_EQ(TMsnZylomHandler::GetHostPausedTime(), 0);
    EXPECT_FALSE(TMsnZylomHandler::IsMsnHost());
}

TEST_F(TMsnZylomHandlerTest, LogTransportAnswersForTheAbsentHost)
{
    // THostLogTransport answers each message itself, as a host would, without a real host.
    TMsnZylomHandler::InstallMsnHandler(std::make_unique<THostLogTransport>(), false);
    Set("sessionready", "0");
    EXPECT_FALSE(TGameState::AnyHandlerPaused()) << "answered with a new game";
    EXPECT_EQ(mVolume.mVolume, 1.0f);
    EXPECT_FALSE(TGameState::Get()->QueryRestartMode());
    Set("gamemode", "story");
    EXPECT_FALSE(TGameState::AnyHandlerPaused()) << "answered with a resume";
    EXPECT_FALSE(TGameState::Get()->QueryRestartMode()) << "a resume never asks for a restart";
}

} // namespace
