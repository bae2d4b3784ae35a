// The spa day's timed sequence (TimedSequence.h) as BaseLevel serves it: the update,
// the steps from the entry story to the exit story, the windows, sounds and music they
// open, and a replay (RetryLevel).

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/foundation/files/TFile.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundManager.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/activity/SandClock.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/WindowScript.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WndReminder.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/stations/Station.h"
#include "game/spa/ui/ScoreBar.h"
#include "game/spa/ui/WndLevelStats.h"
#include "game/spa/workers/Worker.h"

namespace YOLT::Velmora {

void BaseLevel::Update()
{
    if (mRefused)
        return;
    BaseActivity::Update();
    // Whatever the day begins with (the tutorial and its welcome, the ready message, the
    // day's music) waits for a dialog over the room, the entry story above all, to close:
    // the story's own music leaves with it.
    const bool underADialog = IsUnderADialog();
    if (mTutorial && IsStoryShown() && mTutorialManager == nullptr && !underADialog)
        StartTutorial();
    if (mWaitingForWorkers) {
        UpdateWorkerHandOver();
        return;
    }
    if (mTutorialManager != nullptr) {
        UpdateTutorial();
        return;
    }
    if (underADialog && !mSequence.HasReached(Core::ActivityPhase::Ready))
        return;
    if (mSequence.Begin(*this) != Core::TimedSequence::Step::Play)
        return;
    mSequence.BeginPlay();
    UpdateRunningDay();
}

void BaseLevel::UpdateWorkerHandOver()
{
    for (Worker* worker : GetWorkers()) {
        if (!IsWorkerIdle(worker))
            return;
    }
    mWaitingForWorkers = false;
    mWorkersReady = true;
}

void BaseLevel::UpdateRunningDay()
{
    const int64_t now = GetClockTime();
    const auto spawnTime = static_cast<uint32_t>(now);
    // The day's customers come while its time runs; passers-by whenever no customer came
    // this frame, and after the time is up as well.
    const bool spawned = GetRemaining() > 0 && mCustomerFactory.Update(spawnTime, mSpawnSite);
    if (!spawned)
        mVisitorSpawner.Update(spawnTime, mSpawnSite);
    // A hint is for the room: none over a dialog (the pause, the results).
    if (!mTutorialRunning && !IsUnderADialog())
        mReminders->Update(now);
}

int64_t BaseLevel::GetClockTime() const
{
    const TClock* clock = GetClock();
    return clock != nullptr ? clock->GetTime() : 0;
}

bool BaseLevel::OpenEntryStory()
{
    if (IsStoryShown() || GetEntryStory().Length() == 0)
        return false;
    SetStoryShown(true);
    if (mAlreadyCompleted || !HasWindowScript(kStoryWindow))
        return false;
    ShowEntryStory();
    return true;
}

// The tutorial runs from Update while its manager lives, ahead of the sequence: it
// starts once the entry story was handed out, whether the story was shown or, on a day
// already won, passed over. Until then the ready message waits, so that no day begins
// under the tutorial's welcome.
Core::TimedSequenceSteps::Tutorial BaseLevel::RunTutorial()
{
    return mTutorial && IsStoryShown() ? Tutorial::Wait : Tutorial::Over;
}

void BaseLevel::OpenReady()
{
    OpenWindow(Core::TimedSequence::kReadyWindow);
    if (Core::SandClock* clock = GetSandClock())
        clock->Start();
    UpdateScoreText(mScore.GetScore());
    UpdateTargetTexts();
    for (Worker* worker : GetWorkers())
        worker->GoIdle();
    StartLevelMusic();
    RestartClock();
}

bool BaseLevel::HasWindowScript(const char* name) const
{
    const TString file = TString(kWindowScriptFolder) + name;
    if (FileExists(file))
        return true;
    TraceLog("ERROR: spa: %s: the window script %s is missing", GetScriptBase().CStr(),
             file.CStr());
    return false;
}

bool BaseLevel::OpenWindow(const char* name)
{
    return HasWindowScript(name) && Core::RunDoModal(name) != nullptr;
}

void BaseLevel::PlayLevelSound(const char* name) const
{
    if (std::shared_ptr<TSound> sound = GetSound(name))
        sound->Play(false);
}

void BaseLevel::StopSounds()
{
    if (TSoundManager* sounds = TSoundManager::Get())
        sounds->StopGroup(-1);
}

void BaseLevel::StartLevelMusic()
{
    if (mMusicStarted)
        return;
    Core::TimedSequence::PlayMusic(mBgm);
    mMusicStarted = true;
}

bool BaseLevel::IsFinished()
{
    if (mRefused)
        return true;
    return mSequence.Finish(*this);
}

bool BaseLevel::IsPlayOver()
{
    return mTutorialManager == nullptr && GetRemaining() <= 0;
}

bool BaseLevel::OpenTimeUp()
{
    mTimeUpAt = GetClockTime();
    PlayLevelSound(kTimeUpSound);
    ShowTimeUpBanner();
    return false; // a banner over the running day
}

bool BaseLevel::AreLastGuestsGone()
{
    const int64_t overtime = GetClockTime() - mTimeUpAt;
    if (!mCustomers.empty() && overtime >= kMostOvertimeMs)
        SendGuestsHome();
    // Guests still here keep the day waiting: the player is told for whom and how long.
    mLastGuestsNotice.Update(mCustomers, kMostOvertimeMs - overtime,
                             IsUnderADialog() ? nullptr : GetHostWindow());
    return mCustomers.empty();
}

void BaseLevel::OpenResults()
{
    StopSounds();
    Core::TimedSequence::PlayMusic(Core::TimedSequence::kResultsMusic);
    ShowResults();
}

bool BaseLevel::OpenExitStory()
{
    return !FinishExitStory();
}

void BaseLevel::SendGuestsHome()
{
    TraceLog(kSentHomeLog, GetScriptBase().CStr(), static_cast<int>(mCustomers.size()),
             static_cast<int>(kMostOvertimeMs / 1000));
    mGuestsSentHome += static_cast<int32_t>(mCustomers.size());
    // RemoveEntity takes each out of mCustomers.
    const std::vector<Customer*> guests = mCustomers;
    for (Customer* guest : guests)
        RemoveEntity(guest);
    // They leave the room at once: the results open over it now, and the day is not
    // updated again to take them out of the picture.
    DetachRemovedEntities();
}

void BaseLevel::ShowTimeUpBanner()
{
    TWindowManager* windows = GetWindowManager();
    if (windows == nullptr || !HasWindowScript(kTimeUpWindow))
        return;
    // The notice has a place of its own, left of the hourglass: a hint open or opening
    // meanwhile keeps its corner beside it.
    const TString script = TString(kWindowScriptFolder) + kTimeUpWindow;
    FitReminderWindowToScreen(WindowReminderView::OpenNote(windows->GetTopModal(), script.CStr()));
}

void BaseLevel::FitReminderWindowToScreen(TWindow* note)
{
    Core::FitWindowToScreen(KindCast<Core::WndReminder>(note), Core::ScreenTransform::Instance());
}

bool BaseLevel::FinishExitStory()
{
    if (mExitStory.Length() == 0 || mExitStoryShown)
        return true;
    mExitStoryShown = true;
    if (mAlreadyCompleted || GetResultRank() < 2)
        return true;
    if (!OpenWindow(kStoryWindow))
        return true;
    if (TScript* script = Core::WindowScript::Get(); script != nullptr && script->IsValid())
        Core::RunActivityScript(*script, mExitStory);
    return false;
}

void BaseLevel::ShowResults()
{
    const int32_t rank = GetResultRank();
    if (rank == 1)
        PlayLevelSound(kFailSound);
    else if (rank == 2)
        PlayLevelSound(kSuccessSound);
    float previousBest = -1.0f;
    StoreResult(rank, previousBest);
    // The results stand alone: a hint or the time-up notice still open goes.
    WindowReminderView::CloseOpenReminders();
    Core::StartFadeTransition();
    if (!OpenWindow(kResultsWindow))
        return;
    TModalWindow* top = Core::GetTopModalWindow();
    auto* results =
        top != nullptr ? KindCast<WndLevelStats>(top->FindChild(kResultsWindowName)) : nullptr;
    if (results != nullptr)
        results->ShowResults(this, rank, previousBest);
}

// ---- a replay ----

void BaseLevel::RetryLevel()
{
    mSequence.Restart();
    RestartClock();
    mScore.SetScore(0.0f);
    UpdateScoreText(0.0f);
    mMoneyTotal = 0.0f;
    mTipTotal = 0.0f;
    mCustomersPaid = 0;
    mAngryCustomers = 0;
    mGuestsSentHome = 0;
    mLastGuestsNotice.Close();
    ScoreChanged();
    if (mScoreBar != nullptr)
        mScoreBar->Reset();
    for (Station* station : mStations)
        station->Reset();
    for (Worker* worker : GetWorkers())
        SendWorkerHome(worker);
    mWaitingForWorkers = true;
    mWorkersReady = false;
    StopSounds();
    mMusicStarted = false;
    Core::DraggableEntity::ClearDragged();
    StartLevelMusic();
}

void BaseLevel::RestartClock()
{
    BaseActivity::RestartClock();
    SetRemaining(GetDuration());
    if (Core::SandClock* clock = GetSandClock())
        clock->Restart();
}

} // namespace YOLT::Velmora
