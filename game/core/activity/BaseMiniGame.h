#pragma once

// The base of the timed minigames. On top of BaseActivity it reads the minigame's common
// properties, owns its score record, shows the score in the game window's text
// "txtScore" of the game window it runs in (easing half the remaining way each update, snapping
// once a step is below 0.5) and runs the timed sequence of an activity (TimedSequence.h)
// with these steps:
//
//   entry story (when the sub-level names one and none was shown)
//   -> tutorial ("minigametutorial.lua", once, while the minigame has paused the
//      countdown; the play runs without it, IsTutorialRunning)
//   -> ready message ("wndmessage.lua"; the countdown, the sand clock and the music
//      start) -> play (OnPlayStart once) -> time up ("wndtimeup.lua", when the countdown
//   ran out or the minigame ended the play early) -> results ("music_custom.ogg", the
//   minigame's results window, rated by GetResultRank) -> finished. What follows is the
//   game object's (BaseGame): a minigame that was the start of a level answers
//   WhatFollows::LevelReached, and once the loading window of the level reached stands
//   in its place (OnLevelReachedLoading) it is finished no more: that window ends it
//   when it starts the level.
//
// Properties: activity table "backgroundImage" (from the asset map), "hudDockImage",
// "bgm", "duration" (75 when absent); sub-level table "minimumScore", "expertScore",
// "entryStory", "duration" (0 keeps the activity's) and "mentor" {texture, x, y}. Each is
// checked as ContentReader.h says (a duration from 1 s to an hour, places within
// kPlaceRange), with a log line naming the property script and key.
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
#include "game/core/activity/TimedSequence.h"
#include "game/core/activity/TimedSequenceSteps.h"
#include "game/core/script/LuaReading.h"

#include <cstdint>
#include <memory>

class TWindow;

struct lua_State;

namespace YOLT::Core {

class BaseMiniGame : public Identified<BaseActivity, "BaseMiniGame">, private TimedSequenceSteps
{
public:
    static constexpr const char* kScoreText = TimedSequence::kScoreText;
    static constexpr const char* kStatsWindow = "WndEndOfGameStats";
    // A minigame's play lasts from a second to an hour, so that its results always come.
    static constexpr NumberRange kDurationRange{1.0, 3600.0};
    // The script base, the seconds asked for, the duration kept.
    static constexpr const char* kDurationRefusedLog =
        "ERROR: content: %s: SetDuration(%d) is outside 1..3600; %d is kept";

    BaseMiniGame();
    ~BaseMiniGame() override;

    bool Start() override;
    void Update() override;
    void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                        int32_t subLevel) override;
    bool IsFinished() override;
    WhatFollows GetWhatFollows() const override;
    void OnLevelReachedLoading() override { mHandedToLevel = true; }
    void OnScoreChanged() override;
    void OnDisplayChanged() override;

    // The Lua "SetDuration"; minigames may override it. A duration outside
    // kDurationRange is refused with a log line (kDurationRefusedLog).
    virtual void SetDuration(int32_t seconds);
    // Runs once, when the countdown first runs.
    virtual void OnPlayStart() {}
    // The minigame clears its own objects for a replay.
    virtual void ResetGame() = 0;
    // The results window script (a file under scripts/windows/); empty shows none.
    virtual TString GetStatsWindowScript() const = 0;
    // Records the result in the player's data; value may be changed for the results.
    virtual void StoreResult(int32_t /*rank*/, float& /*value*/) {}
    // The results' rank; the score record's rule (ScoreRecord::GetRank) unless the
    // minigame rates its own way.
    virtual int32_t GetResultRank() const { return mScore->GetRank(); }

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
    // Whether the tutorial plays: before the ready message, the countdown paused, once
    // the tutorial window opened.
    bool IsTutorialRunning() const
    {
        return mSequence.GetPhase() == ActivityPhase::Tutorial && mTutorialShown;
    }
    // Where the sequence stands.
    ActivityPhase GetPhase() const { return mSequence.GetPhase(); }
    const TString& GetBackgroundImageName() const { return mBackgroundImage; }
    const TString& GetMusic() const { return mBgm; }
    bool IsTimeUpShown() const { return mSequence.HasReached(ActivityPhase::TimeUp); }
    bool AreResultsShown() const { return mSequence.HasReached(ActivityPhase::Results); }
    // Whether the play began (OnPlayStart ran) since the last ready message.
    bool IsPlayStarted() const { return mSequence.HasReached(ActivityPhase::Playing); }
    // Ends the play before the countdown has run out.
    void EndPlayEarly() { mEndPlayEarly = true; }
    // The minigame opened a level: after the results the level reached loads.
    void SetContinueToLevel(bool continueToLevel) { mContinueToLevel = continueToLevel; }
    bool GetContinueToLevel() const { return mContinueToLevel; }

private:
    // The Lua functions. Their arguments are checked (ScriptArguments.h): a duration
    // outside kDurationRange or of another type keeps the duration, a place outside
    // kPlaceRange or of another type takes the window's place (for the dock, the place of
    // the dock set before, 0 for the first), each logged with the script's place.
    int SetDurationFromScript(lua_State* L);
    int SetScoreTextPositionFromScript(lua_State* L);
    int SetHudDockFromScript(lua_State* L);
    int SetMenuButtonFromScript(lua_State* L);
    // Moves the HUD window name to the script's place (x, y) (arguments 1 and 2).
    void MoveHudWindowFromScript(lua_State* L, const char* function, const TString& name);

    // The sequence's steps.
    bool OpenEntryStory() override;
    Tutorial RunTutorial() override;
    void OpenReady() override;
    bool IsPlayOver() override;
    bool OpenTimeUp() override;
    void OpenResults() override;

    TWindow* FindHudWindow(const TString& name) const;
    void EaseScore();
    void ShowFinalScore();
    void FitWindows();

    TimedSequence mSequence;
    TString mBackgroundImage;
    TString mHudDockImage;
    std::unique_ptr<ScoreRecord> mScore;
    float mShownScore = 0.0f;
    float mTargetScore = -1.0f;
    bool mEndPlayEarly = false;
    TString mBgm;
    bool mContinueToLevel = false;
    bool mHandedToLevel = false; // the loading window ends it and starts the level
    bool mTutorialShown = false; // the tutorial window opened (once a minigame)
    TString mMentorTexture;
    float mMentorX = 0.0f;
    float mMentorY = 0.0f;
};

} // namespace YOLT::Core
