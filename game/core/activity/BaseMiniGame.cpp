/*
 * Implements the timed minigame base on top of BaseActivity. The constructor publishes the Lua
 * functions and zeroes the shown score, and ReadProperties takes the activity and sub-level
 * settings. Update hands *this to mSequence, whose steps come back through the private overrides
 * (entry story, tutorial, ready, play-over check, time up, results). Score changes arrive through
 * OnScoreChanged as a target that EaseScore approaches once per update, while ShowFinalScore and
 * ResetMinigame write the text directly. HUD windows are looked up by name on every use, so a
 * window that is not there just skips the change.
 */
#include "game/core/activity/BaseMiniGame.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/activity/HudWindow.h"
#include "game/core/activity/MiniGameResults.h"
#include "game/core/activity/SandClock.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/ScriptArguments.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"

#include <cmath>

namespace YOLT::Core {

namespace {

// Searches only the children of whatever modal window is on top at the moment of the call; null
// when no modal window is open.
TWindow* FindUnderTopModal(const TString& name)
{
    TModalWindow* top = GetTopModalWindow();
    return top != nullptr ? top->FindChild(name) : nullptr;
}

} // namespace

TWindow* BaseMiniGame::FindHudWindow(const TString& name) const
{
    return Core::FindHudWindow(*this, name);
}

// The score record is created first, so the ScoreRecord calls below have an object to work on.
BaseMiniGame::BaseMiniGame() : mScore(std::make_unique<ScoreRecord>(this))
{
    MarkStartTime();
    ScriptPublisher(WindowScript::GetState(), *this, GetLifeline())
        .Add<&BaseMiniGame::SetDurationFromScript>("SetDuration")
        .Add<&BaseMiniGame::SetScoreTextPositionFromScript>("SetScoreTextPosition")
        .Add<&BaseMiniGame::SetHudDockFromScript>("SetHudDock")
        .Add<&BaseMiniGame::SetMenuButtonFromScript>("SetMenuButton")
        .Add<&BaseMiniGame::ResetMinigame>("ResetMinigame");
    // Sets the score text to 0 before any score has arrived.
    SetScoreText(0.0f);
    mScore->Add(-1.0f);
}

BaseMiniGame::~BaseMiniGame() = default;

void BaseMiniGame::ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                                  int32_t subLevel)
{
    BaseActivity::ReadProperties(activityTable, subLevelTable, subLevel);
    const TString where = GetPropertiesName();
    const ContentReader activity(&activityTable, where);
    mBackgroundImage = activity.String("backgroundImage");
    mHudDockImage = activity.String("hudDockImage");
    mBgm = activity.String("bgm");
    // An absent duration gives TimedSequence::kDefaultDuration, and a value outside kDurationRange
    // is checked by ContentReader.
    const int32_t duration =
        activity.Integer("duration", TimedSequence::kDefaultDuration, kDurationRange);
    // Both the duration and the remaining time are set, so the countdown starts full.
    BaseActivity::SetDuration(duration);
    SetRemaining(duration);
    // Without a sub-level table only the activity's own properties apply.
    if (subLevelTable == nullptr)
        return;
    const ContentReader sub(subLevelTable, where, TString::Printf("sub%d", subLevel + 1));
    // A damaged target must not make the tier a free pass.
    mScore->ReadLimits(*subLevelTable, where.CStr(), ScoreRecord::kMostScore);
    // 0 keeps the activity's.
    const int32_t subDuration = sub.Integer("duration", 0, {0.0, kDurationRange.high});
    if (subDuration != 0) {
        BaseActivity::SetDuration(subDuration);
        SetRemaining(subDuration);
    }
    const ContentReader mentor = sub.Sub("mentor");
    // The mentor table is optional; without it the texture stays empty and both coordinates stay
    // 0.
    if (mentor.HasTable()) {
        mMentorTexture = mentor.String("texture");
        mMentorX = mentor.Float("x", 0, Core::kPlaceRange);
        mMentorY = mentor.Float("y", 0, Core::kPlaceRange);
    }
}

void BaseMiniGame::SetDuration(int32_t seconds)
{
    // Only the base duration is set here; unlike ReadProperties, the remaining time is left as it
    // is.
    if (seconds < kDurationRange.low || seconds > kDurationRange.high) {
        TraceLog(kDurationRefusedLog, GetScriptBase().CStr(), static_cast<int>(seconds),
                 static_cast<int>(GetDuration()));
        return;
    }
    BaseActivity::SetDuration(seconds);
}

bool BaseMiniGame::Start()
{
    BaseActivity::Start();
    GetBackgroundLayer().GetSprite()->SetTexture(GetTexture(mBackgroundImage));
    FitWindows();
    return true;
}

void BaseMiniGame::OnDisplayChanged()
{
    BaseActivity::OnDisplayChanged();
    FitWindows();
}

void BaseMiniGame::FitWindows()
{
    // Narrowed with the fit first, so the fitted score keeps its shape on a wide screen.
    RefitTextWindowToScreen(kScoreText);
    FitTextWindowToScreen(kScoreText);
    FitWindowToScreen(FindHudWindow(TimedSequence::kMenuButton), ScreenTransform::Instance());
}

// ---- the sequence ----

void BaseMiniGame::Update()
{
    // Wait returns before EaseScore and BaseActivity::Update, so nothing else updates while a step
    // waits. TutorialPlay falls through to a normal update.
    switch (mSequence.Begin(*this)) {
    case TimedSequence::Step::Wait:
        return;
    case TimedSequence::Step::TutorialPlay:
        break;
    case TimedSequence::Step::Play:
        // Once the countdown has run out, the play step stops updating the game.
        if (GetRemaining() <= 0)
            return;
        // BeginPlay is true only once, so OnPlayStart runs once per ready message.
        if (mSequence.BeginPlay())
            OnPlayStart();
        break;
    }
    EaseScore();
    BaseActivity::Update();
}

bool BaseMiniGame::OpenEntryStory()
{
    // Returning false opens nothing, and the sequence goes on without a story.
    if (IsStoryShown() || GetEntryStory().Length() == 0)
        return false;
    ShowEntryStory();
    return true;
}

TimedSequenceSteps::Tutorial BaseMiniGame::RunTutorial()
{
    // The tutorial only runs while the countdown is paused. The first call opens the window and
    // answers Wait; later calls answer Play.
    if (!IsClockPaused())
        return Tutorial::Over;
    if (mTutorialShown)
        return Tutorial::Play;
    RunDoModal(TimedSequence::kMiniGameTutorialWindow);
    mTutorialShown = true;
    return Tutorial::Wait;
}

void BaseMiniGame::OpenReady()
{
    RunDoModal(TimedSequence::kReadyWindow);
    // The countdown restarts after the ready window has run, and the sand clock starts from the
    // same moment.
    RestartClock();
    if (SandClock* clock = GetSandClock())
        clock->Start();
    TimedSequence::PlayMusic(mBgm);
}

void BaseMiniGame::EaseScore()
{
    if (mTargetScore < 0.0f)
        return;
    // Each update moves the shown score half the remaining way. For example, a target of 100 from
    // 0 gives 50, 75, 87.5 and so on up to 99.21875; then a step of 0.39 falls below 0.5 and the
    // score snaps to 100 after eight updates. A target below 0 means nothing is easing.
    const float delta = (mTargetScore - mShownScore) * 0.5f;
    mShownScore += delta;
    if (std::fabs(delta) < 0.5f) {
        mShownScore = mTargetScore;
        mTargetScore = -1.0f;
    }
    SetScoreText(mShownScore);
}

void BaseMiniGame::OnScoreChanged()
{
    mTargetScore = mScore->GetScore();
}

bool BaseMiniGame::IsFinished()
{
    // Once the loading window has taken over (mHandedToLevel), a finished sequence still reports
    // false.
    if (!mSequence.Finish(*this))
        return false;
    return !mHandedToLevel;
}

WhatFollows BaseMiniGame::GetWhatFollows() const
{
    return mContinueToLevel ? WhatFollows::LevelReached : BaseActivity::GetWhatFollows();
}

bool BaseMiniGame::IsPlayOver()
{
    return GetRemaining() <= 0 || mEndPlayEarly;
}

bool BaseMiniGame::OpenTimeUp()
{
    // The remaining time is zeroed, so a play that was ended early also counts as run out.
    SetRemaining(0);
    RunDoModal(TimedSequence::kMiniGameTimeUpWindow);
    // Shows the exact score and cancels any easing that is still in progress.
    ShowFinalScore();
    return true;
}

void BaseMiniGame::OpenResults()
{
    TimedSequence::PlayMusic(TimedSequence::kResultsMusic);
    ShowResults();
    ShowFinalScore();
}

void BaseMiniGame::ShowFinalScore()
{
    SetScoreText(mScore->GetScore());
    mTargetScore = -1.0f;
}

void BaseMiniGame::ShowResults()
{
    const TString script = GetStatsWindowScript();
    if (script.Length() == 0)
        return;
    // The value starts at -1. StoreResult may change both it and the rank, and FillStats receives
    // what it left.
    int32_t rank = GetResultRank();
    float value = -1.0f;
    StoreResult(rank, value);
    RunDoModal(script);
    // The results window is looked for under the top modal window right after the script ran.
    if (auto* stats = dynamic_cast<MiniGameResults*>(FindUnderTopModal(kStatsWindow)))
        stats->FillStats(*this, rank, value);
    else
        TraceLog("activity: %s: no window \"%s\" in %s; the results are not filled", GetClassName(),
                 kStatsWindow, script.CStr());
}

void BaseMiniGame::ResetMinigame()
{
    mSequence.Restart();
    mEndPlayEarly = false;
    // The order goes: sequence, clock and score first. Then OnScoreChanged sets the target to 0,
    // which EaseScore clears on its next call. After that the minigame's own reset runs, followed
    // by removal of particles, removed entities and any dragged entity.
    RestartClock();
    mScore->SetScore(0.0f);
    mShownScore = 0.0f;
    SetScoreText(0.0f);
    OnScoreChanged();
    ResetGame();
    ClearParticleSystems();
    DetachRemovedEntities();
    DeleteRemovedEntities();
    DraggableEntity::ClearDragged();
}

// ---- the HUD ----

void BaseMiniGame::SetScoreText(float value)
{
    TWindow* window = FindHudWindow(kScoreText);
    // When the window is missing or is not a text, nothing is shown.
    if (TText* text = KindCast<TText>(window))
        text->SetText(TString::Printf("%i", LuaBinding::ToInteger<int32_t>(value)));
}

int BaseMiniGame::SetDurationFromScript(lua_State* L)
{
    const ScriptArguments arguments(L, "SetDuration", GetScriptBase());
    // An argument that is missing or out of range falls back to the current duration, so this call
    // then changes nothing.
    SetDuration(arguments.Integer(1, GetDuration(), kDurationRange));
    return 0;
}

void BaseMiniGame::MoveHudWindowFromScript(lua_State* L, const char* function, const TString& name)
{
    const ScriptArguments arguments(L, function, GetScriptBase());
    TWindow* window = FindHudWindow(name);
    // The arguments are read even when the window is missing, so bad arguments are still logged;
    // without a window the default is an empty TRect.
    const TRect place = window != nullptr ? window->GetRect() : TRect();
    const int32_t x = arguments.Integer(1, place.left, kPlaceRange);
    const int32_t y = arguments.Integer(2, place.top, kPlaceRange);
    if (window != nullptr)
        window->MoveTo(x, y);
}

int BaseMiniGame::SetScoreTextPositionFromScript(lua_State* L)
{
    MoveHudWindowFromScript(L, "SetScoreTextPosition", kScoreText);
    return 0;
}

int BaseMiniGame::SetMenuButtonFromScript(lua_State* L)
{
    MoveHudWindowFromScript(L, "SetMenuButton", TimedSequence::kMenuButton);
    return 0;
}

int BaseMiniGame::SetHudDockFromScript(lua_State* L)
{
    AddHudDockFromScript(L, mHudDockImage);
    return 0;
}

} // namespace YOLT::Core
