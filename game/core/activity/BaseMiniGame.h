#pragma once

// The base of the timed minigames. On top of BaseActivity it reads the minigame's common
// properties, owns its score record, shows the score in the game window's text
// "txtScore" of the game window it runs in (easing half the remaining way each update, snapping
// once a step is below 0.5) and runs the fixed sequence of a minigame:
//
//   entry story (when the sub-level names one and none was shown)
//   -> tutorial ("minigametutorial.lua", while the minigame has paused the countdown)
//   -> ready message ("wndmessage.lua"; the countdown, the sand clock and the music
//      start) -> play (OnPlayStart once) -> time up ("wndtimeup.lua", when the countdown
//   ran out or the minigame ended the play early) -> results ("music_custom.ogg", the
//   minigame's results window) -> finished, or, when the minigame was the start of a
//   level, the loading window (named "WndLoading") loading the highest level and
//   sub-level reached with the common assets; it ends the minigame and starts the level.
//   Without a level reached or a loading window the minigame just ends (logged).
//
// Properties: activity table "backgroundImage" (from the asset map), "hudDockImage",
// "bgm", "duration" (75 when absent); sub-level table "minimumScore", "expertScore",
// "entryStory", "duration" (0 keeps the activity's) and "mentor" {texture, x, y}.
//
// Each step that opens a window runs on; a missing window script, text, button, sand
// clock or results window is skipped (the log says what is missing where it matters).
//
// Lua (published by the constructor in the window script, bound to this minigame's
// lifeline: a call after it ended is a script error):
//   SetDuration(seconds)         SetScoreTextPosition(x, y)   SetHudDock(x, y)
//   SetMenuButton(x, y)          ResetMinigame()              (a replay from the ready
//                                                              message, score 0, the play
//                                                              not ended early)
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/ScoreRecord.h"

#include <cstdint>
#include <memory>

class TWindow;

namespace YOLT::Core {

class BaseMiniGame : public Identified<BaseActivity, "BaseMiniGame">
{
public:
    static constexpr int32_t kDefaultDuration = 75;
    static constexpr const char* kScoreText = "txtScore";
    static constexpr const char* kMenuButton = "menu_open";
    static constexpr const char* kTutorialWindow = "minigametutorial.lua";
    static constexpr const char* kReadyWindow = "wndmessage.lua";
    static constexpr const char* kTimeUpWindow = "wndtimeup.lua";
    static constexpr const char* kLoadingWindow = "wndloading.lua";
    static constexpr const char* kLoadingWindowName = "WndLoading";
    static constexpr const char* kResultsMusic = "audio/music/music_custom.ogg";
    static constexpr const char* kStatsWindow = "WndEndOfGameStats";

    BaseMiniGame();
    ~BaseMiniGame() override;

    bool Start() override;
    void Update() override;
    void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                        int32_t subLevel) override;
    bool IsFinished() override;
    void OnScoreChanged() override;
    void OnDisplayChanged() override;

    // The Lua "SetDuration"; minigames may override it.
    virtual void SetDuration(int32_t seconds) { BaseActivity::SetDuration(seconds); }
    // Runs once, when the countdown first runs.
    virtual void OnPlayStart() {}
    // The minigame clears its own objects for a replay.
    virtual void ResetGame() = 0;
    // The results window script (a file under scripts/windows/); empty shows none.
    virtual TString GetStatsWindowScript() const = 0;
    // Records the result in the player's data; value may be changed for the results.
    virtual void StoreResult(int32_t /*rank*/, float& /*value*/) {}
    virtual int32_t GetResultRank() const { return 0; }

    void SetScoreText(float value);
    void ShowResults();
    // The Lua "ResetMinigame": back to the ready message with a zero score.
    void ResetMinigame();

    ScoreRecord& GetScore() { return *mScore; }
    float GetShownScore() const { return mShownScore; }
    TString GetMentorTexture() const { return mMentorTexture; }
    // The mentor's place on the results windows (sub-level table "mentor").
    float GetMentorX() const { return mMentorX; }
    float GetMentorY() const { return mMentorY; }
    // Whether the tutorial runs: the countdown is paused after the tutorial window opened.
    bool IsTutorialRunning() const { return mTutorialRunning; }
    const TString& GetBackgroundImageName() const { return mBackgroundImage; }
    const TString& GetMusic() const { return mBgm; }
    bool IsTimeUpShown() const { return mTimeUpShown; }
    bool AreResultsShown() const { return mResultsShown; }
    bool IsPlayStarted() const { return mPlayStarted; }
    // Ends the play before the countdown has run out.
    void EndPlayEarly() { mEndPlayEarly = true; }
    // The minigame opened a level: after the results the level reached loads.
    void SetContinueToLevel(bool continueToLevel) { mContinueToLevel = continueToLevel; }
    bool GetContinueToLevel() const { return mContinueToLevel; }

private:
    // The Lua functions.
    void SetScoreTextPosition(int32_t x, int32_t y);
    void SetHudDock(float x, float y);
    void SetMenuButton(int32_t x, int32_t y);

    TWindow* FindHudWindow(const TString& name) const;
    bool ShowEntryStoryStep();
    bool StartPlay();
    void EaseScore();
    void ShowFinalScore();
    bool ContinueToLevel();
    void FitWindows();
    void SetMusic(const TString& file);

    bool mStarted = false;
    TString mBackgroundImage;
    TString mHudDockImage;
    std::unique_ptr<ScoreRecord> mScore;
    float mShownScore = 0.0f;
    float mTargetScore = -1.0f;
    bool mEndPlayEarly = false;
    bool mTimeUpShown = false;
    bool mResultsShown = false;
    bool mTutorialRunning = false;
    TString mBgm;
    bool mContinueToLevel = false;
    bool mHandedToLevel = false; // the loading window starts the level
    bool mPlayStarted = false;
    bool mEntryStoryHandled = false;
    bool mTutorialShown = false;
    TString mMentorTexture;
    float mMentorX = 0.0f;
    float mMentorY = 0.0f;
};

} // namespace YOLT::Core
