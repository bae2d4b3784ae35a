// The spa's tutorial as BaseLevel runs it: its manager, its start after the entry story,
// the welcome, the arrows, the end window and the hand-over to the day (FinishTutorial).

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/spa/arrivals/LevelSpawnSite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/reminders/LevelEventRouter.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/stations/Station.h"
#include "game/spa/tutorial/LevelTutorialTargets.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/tutorial/TutorialWindowView.h"
#include "game/spa/workers/Jade.h"

namespace YOLT::Velmora {

namespace {

// The pop-up's distance from the screen's right and top edges.
constexpr int kTutorialMargin = 20;

} // namespace

TutorialManager& BaseLevel::StartTutorialManager()
{
    EndTutorialManager();
    // The arrow comes with the level's assets when its lists name it, else from its file.
    std::shared_ptr<TTexture> arrow = GetTexture(TutorialWindowView::kArrowImage);
    if (!arrow)
        arrow = TTexture::Get(TutorialWindowView::kArrowImage);
    mTutorialManager = std::make_unique<TutorialManager>(
        std::make_unique<TutorialWindowView>(kTutorialMargin, kTutorialMargin, std::move(arrow)),
        &mTutorialTargets);
    mEventRouter->SetTutorial(mTutorialManager.get());
    mReminders->SetEager(true);
    mTutorialRunning = true;
    return *mTutorialManager;
}

void BaseLevel::EndTutorialManager()
{
    mEventRouter->SetTutorial(nullptr);
    mTutorialManager.reset();
    mTutorialRunning = false;
}

void BaseLevel::StartTutorial()
{
    mTutorial = false;
    StartTutorialManager();
    // The stations start afresh (the changing room with the tutorial's single robe)
    // before the tutorial's customer is sent to her chair, so none forgets her.
    for (Station* station : mStations)
        station->Reset();
    LevelSpawnSite site(*this);
    mTutorialCustomer = mCustomerFactory.SpawnNext(site);
    if (mTutorialCustomer == nullptr)
        TraceLog("ERROR: spa: %s: the tutorial has no customer (no free waiting chair or no "
                 "customer registered)",
                 GetScriptBase().CStr());
    UpdateScoreText(mScore.GetScore());
    UpdateTargetTexts();
    StartLevelMusic();
}

void BaseLevel::UpdateTutorial()
{
    const bool completed =
        mTutorialManager->IsCustomerGone() && mTutorialManager->IsChangingRoomReady();
    if (!completed) {
        // The welcome opens once: its window is deleted with its dialog, and a script
        // without the window must not bring the dialog back every frame.
        if (!mTutorialDialogOpened) {
            mTutorialDialogOpened = true;
            if (OpenWindow(kTutorialWindow)) {
                TModalWindow* top = Core::GetTopModalWindow();
                mTutorialWindow =
                    TWindowRef(top != nullptr ? top->FindChild(kTutorialWindowName) : nullptr);
            }
            return;
        }
        mTutorialManager->UpdateArrows();
        return;
    }
    if (mWorkersReady) {
        EndTutorial();
        return;
    }
    if (!mTutorialEndShown) {
        mTutorialEndShown = true;
        OpenWindow(kTutorialEndWindow);
        return;
    }
    FinishTutorial();
}

void BaseLevel::EndTutorial()
{
    EndTutorialManager();
    for (Station* station : mStations)
        station->Reset();
    RestartClock();
    mTutorialDone = true;
}

void BaseLevel::FinishTutorial()
{
    if (mTutorialCustomer != nullptr) {
        RemoveEntity(mTutorialCustomer);
        mTutorialCustomer = nullptr;
        Core::DraggableEntity::ClearDragged();
    }
    if (mTutorialManager != nullptr) {
        mTutorialManager->Reset(true);
        mTutorialManager->MarkCompleted();
    }
    mTutorialWindow.Reset();
    SendWorkerHome(mJade);
    mWaitingForWorkers = true;
    mWorkersReady = false;
    // The first customer after the tutorial comes at once.
    mCustomerFactory.SkipInterval();
}

} // namespace YOLT::Velmora
