/*
 * Shows the save-failure notice through a platform task. Request either extends the notice that
 * shows or queues one TSaveNoticeTask; sPendingTasks counts queued tasks, so further requests
 * before its first step add no second one. At that first step, the task opens the notice as a
 * window-manager overlay, keeps a TWindowRef to it, and steps it every kStepMs until Step reports
 * that its time is up. The constructor sets sShown and the destructor clears it.
 */
#include "game/core/windows/WndSaveNotice.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TAnimTask.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "engine/ui/window/TWindowRef.h"

namespace YOLT::Core {

namespace {

// The living notice, or null.
WndSaveNotice* sShown = nullptr;
// Queued tasks whose first step has not yet run.
int sPendingTasks = 0;

// The host timer in ms; 0 without a window manager.
uint32_t Now()
{
    TWindowManager* windows = GetWindowManager();
    return windows != nullptr ? windows->GetHost().GetTimer() : 0;
}

// Opens the notice at its first step, then steps it until it has gone.
class TSaveNoticeTask final : public TAnimTask
{
public:
    TSaveNoticeTask()
    {
        ++sPendingTasks;
        Start(WndSaveNotice::kStepMs, true, true, false);
    }
    // A task removed before its first step still gives back its count.
    ~TSaveNoticeTask() override { ReleasePending(); }

protected:
    bool Animate() override
    {
        if (mPending) {
            ReleasePending();
            // A notice already open is reused. When opening fails, the task ends.
            if (WndSaveNotice::GetShown() == nullptr && !WndSaveNotice::Open())
                return false;
            // A TWindowRef, so a notice deleted elsewhere reads as null and the task ends.
            mNotice = TWindowRef(WndSaveNotice::GetShown());
        }
        WndSaveNotice* notice = mNotice.GetAs<WndSaveNotice>();
        return notice != nullptr && notice->Step();
    }

private:
    void ReleasePending()
    {
        if (mPending)
            --sPendingTasks;
        mPending = false;
    }

    bool mPending = true;
    TWindowRef mNotice;
};

} // namespace

WndSaveNotice::WndSaveNotice() : mShownAt(Now())
{
    sShown = this;
}

WndSaveNotice::~WndSaveNotice()
{
    if (sShown == this)
        sShown = nullptr;
}

WndSaveNotice* WndSaveNotice::GetShown()
{
    return sShown;
}

void WndSaveNotice::Request()
{
    if (sShown != nullptr) {
        sShown->ShowLonger();
        return;
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr || sPendingTasks > 0)
        return;
    platform->AddTask(std::make_unique<TSaveNoticeTask>());
}

bool WndSaveNotice::Open()
{
    TWindowManager* windows = GetWindowManager();
    TModalWindow* root = windows != nullptr ? windows->GetRootWindow() : nullptr;
    if (root == nullptr) {
        TraceLog("game: no screen to tell the player that the progress could not be saved");
        return false;
    }
    auto owned = std::make_unique<WndSaveNotice>();
    owned->SetSize(root->GetWidth(), root->GetHeight());
    WndSaveNotice* notice = windows->AddOverlay(std::move(owned));
    if (!windows->RunScriptFile(notice, kScript))
        TraceLog("game: the notice %s did not run; the player is not told that the progress "
                 "could not be saved",
                 kScript);
    windows->Invalidate();
    return true;
}

void WndSaveNotice::ShowLonger()
{
    mShownAt = Now();
}

bool WndSaveNotice::Step()
{
    // The unsigned subtraction gives the elapsed time even across a timer wrap. Example: shown at
    // 1000, the notice still shows at 8999 and closes at 9000.
    if (Now() - mShownAt < static_cast<uint32_t>(kShownMs))
        return true;
    Close();
    return false;
}

void WndSaveNotice::Close()
{
    TWindowManager* windows = GetWindowManager();
    if (windows == nullptr)
        return;
    // The overlay leaves now; the manager deletes it later.
    if (std::unique_ptr<TWindow> owned = windows->RemoveOverlay(this))
        windows->ScheduleDelete(std::move(owned));
    windows->Invalidate();
}

} // namespace YOLT::Core
