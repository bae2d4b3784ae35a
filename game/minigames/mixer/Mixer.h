#pragma once

// The colour-mixing minigame (factory "Mixer"), a timed BaseMiniGame. The player takes a
// spoon of primary paint from the dispenser, may mix it in one of the three jars, and
// drops it on a slot of a turning wheel whose colour it must match. A completed wheel
// fills a bottle on the conveyor band, scores treatmentMultiplier x tier (MixerTier.h)
// and starts again with new colours. At the end the bottles become treatments (chocolate;
// aloe from tier 2; butter from tier 3) in the player's stocks, which the spa's enhanced
// jars draw on.
//
// The pieces are the Mixer's own (MixerWorld, answered here): the wheel board, the colour
// table (on the game's generator), the jars, the dispenser, the band and the effects.
//
// Start, after the base ran the activity scripts (which made the wheels through
// "CreateWheel"), builds from the scripts' global tables: "mixingTool" {x, y,
// spaceBetweenX}, "dispenser" {x, y, spoonOffsetX, spoonOffsetY}, "conveyorBelt"
// (ConveyorBeltConfig.h; no band without it) and "pipes" {texture, x, y} (no picture
// without the texture), then adds the wheels. Every number is checked (ContentReader.h);
// a missing jar, dispenser or band table, or no wheel with slots, is logged, and the
// game plays without it under its running clock: a tutorial is then left out (logged),
// since its lesson could never be done; so is a tutorial without a wheel a player can
// reach and use (WheelBoard::FindReachFault: off the screen, of no size, no pictures).
//
// Properties: the sub-level's "treatmentMultiplier" (1 when absent, within
// kMultiplierRange) and "tutorial": a tutorial (the tutorial manager at
// "tutorialPosX"/"tutorialPosY" as its right and top margins) with the countdown frozen;
// the base then shows the minigames' tutorial window, the first frame of the tutorial
// play hands out a spoon, and the tutorial ends 4.5 s of the activity's time after the
// first right slot (or at once through "FinishTutorial"): the game is reset,
// "mixertutorialend.lua" says so ("reminder_mixer_8") and the countdown runs with the
// reminders. Without a tutorial the reminders run from the start.
//
// StoreResult (at time up): the best result of the catalogue's "Mixer" entry (only the
// first three minigames have one) becomes the score when the rank is 2 or 3 and the
// score beats it; bottles x multiplier (truncated) go to each stock the tier allows,
// capped at 50, with its kind flag; the record is saved. The rank is always 2.
//
// Lua (published by the constructor in the window script, bound to the Mixer's lifeline):
//   CreateWheel{...}                 a wheel (WheelBoard.h)
//   WhiteIngredient{activate = true} white and its light tints join the colours
//   FinishTutorial()                 ends the tutorial now
// Main thread only.

#include "game/core/activity/BaseMiniGame.h"
#include "game/minigames/mixer/ConveyorBeltConfig.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/WheelBoard.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct lua_State;

namespace YOLT::Core {
class ContentReader;
class RefreshTaskRegistration;
} // namespace YOLT::Core

namespace YOLT::Velmora {
class ReminderManager;
class TutorialManager;
} // namespace YOLT::Velmora

namespace YOLT::MixerMinigame {

class Band;
class MixerEffects;
class MixerTutorialTargets;

class Mixer : public Core::Identified<Core::BaseMiniGame, "Mixer">, public MixerWorld
{
public:
    static constexpr const char* kStatsWindow = "wndmixerstats.lua";
    static constexpr const char* kTutorialEndWindow = "mixertutorialend.lua";
    static constexpr const char* kTutorialEndPanel = "TutorialWindowComplete";
    static constexpr const char* kTutorialEndText = "txtTutorialComplete";
    static constexpr const char* kTutorialEndString = "reminder_mixer_8";
    static constexpr const char* kRecordKey = "userdata";
    static constexpr uint32_t kTutorialEndDelayMs = 4500;
    static constexpr int32_t kResultRank = 2;
    // Score and treatments a bottle brings before the progress tier.
    static constexpr Core::NumberRange kMultiplierRange{0.0, 100.0};
    // The script base, the table's name.
    static constexpr const char* kNoPieceLog =
        "ERROR: mixer: %s: no \"%s\" table in the scripts; the play goes without it";
    static constexpr const char* kNoWheelLog =
        "ERROR: mixer: %s: no wheel with slots (CreateWheel); no bottle can be filled";
    // The script base, the first missing piece.
    static constexpr const char* kTutorialLeftOutLog =
        "ERROR: mixer: %s: the tutorial needs \"%s\"; it is left out and the game starts";
    // The script base, why the first wheel cannot be played on.
    static constexpr const char* kTutorialWheelLog =
        "ERROR: mixer: %s: no wheel the tutorial can use (%s); it is left out and the game "
        "starts";

    Mixer();
    ~Mixer() override;

    static std::unique_ptr<Core::BaseActivity> Create();

    bool Start() override;
    void Update() override;
    void Draw() override;
    void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                        int32_t subLevel) override;
    void OnPlayStart() override;
    void ResetGame() override { Reset(); }
    TString GetStatsWindowScript() const override { return kStatsWindow; }
    void StoreResult(int32_t rank, float& value) override;
    int32_t GetResultRank() const override { return kResultRank; }

    // The game reset: counters, wheels, band, spoon and bottle colours back to the start.
    void Reset();
    void FinishTutorial();

    // ---- MixerWorld ----
    Core::EntityHost& GetActivity() override { return *this; }
    MixerColorTable& GetColorTable() override { return mColorTable; }
    WheelBoard& GetWheelBoard() override { return mWheelBoard; }
    MixingTool* GetMixingTool() override { return mMixingTool.get(); }
    IngredientDispenser* GetDispenser() override { return mDispenser; }
    int32_t GetTier() const override;
    void PlayEffect(const TString& effectFile, const TVec3& position, const TColor& initial,
                    const TColor& final) override;
    void OnBottleFilled() override;
    void SendReminderEvent(MixerReminder event) override;
    void SendTutorialEvent(MixerTutorial event, Core::Entity* entity) override;
    void StartTutorialEndClock() override;

    // ---- what the results window and the players read ----
    Band* GetBand() const { return mBand; }
    uint32_t GetBottlesFilled() const { return mBottlesFilled; }
    // Treatments of kind 0 (chocolate), 1 (aloe), 2 (butter) this game gave.
    int32_t GetEarnedTreatments(int kind) const;
    float GetTreatmentMultiplier() const { return mTreatmentMultiplier; }
    // A bottle's worth: the multiplier times the tier.
    float GetBottleWorth() const;
    bool HasTutorial() const { return mTutorial != nullptr; }
    bool HasReminders() const { return mReminders != nullptr; }
    Velmora::TutorialManager* GetTutorial() const { return mTutorial.get(); }

private:
    void PublishFunctions();
    void CreateMixingTool();
    void CreateDispenser();
    void CreateConveyorBelt();
    void CreatePipes();
    // Logs a play without a wheel to fill; a tutorial that lacks a piece of its lesson
    // is left out (it would wait for ever), the game starting at once.
    void CheckPlay();
    // The activity script's global table name; a missing one is logged and noted.
    Core::ContentReader ReadPieceTable(const char* name);
    void StartReminders();
    // The reminders' turn: while the play runs and no dialog stands over the workshop.
    void UpdateReminders(uint32_t now);
    void UpdateTutorial();
    void ShowTutorialEnd();
    // The Lua "WhiteIngredient" and "CreateWheel"; an argument that is no table is
    // logged with the script's place (ScriptArguments.h) and the call is left out.
    int WhiteIngredient(lua_State* L);
    int CreateWheel(lua_State* L);

    MixerColorTable mColorTable;
    WheelBoard mWheelBoard;
    std::unique_ptr<MixerEffects> mEffects;
    std::unique_ptr<MixingTool> mMixingTool;
    IngredientDispenser* mDispenser = nullptr; // in the activity
    Band* mBand = nullptr;                     // in the activity
    ConveyorBeltConfig mBeltConfig;
    std::array<int32_t, 3> mEarnedTreatments{};
    float mTreatmentMultiplier = 1.0f;
    uint32_t mBottlesFilled = 0;
    std::unique_ptr<Velmora::ReminderManager> mReminders;
    // The notes went at this play's time-up.
    bool mRemindersCleared = false;
    std::unique_ptr<MixerTutorialTargets> mTutorialTargets; // outlives mTutorial
    std::unique_ptr<Velmora::TutorialManager> mTutorial;
    bool mFirstTutorialFrame = true;
    std::optional<uint32_t> mTutorialEndStart; // the activity's time of the first right slot
    Core::Entity* mPipes = nullptr;            // in the activity
    std::vector<TString> mMissingPieces;       // what the scripts did not make
    std::unique_ptr<Core::RefreshTaskRegistration> mRefreshTask;
};

} // namespace YOLT::MixerMinigame
