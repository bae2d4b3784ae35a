/*
 * Times a note's life on the clock of the modal window it lives in. It records the start in
 * PostChildrenInit and compares against it at each step. Once the life is over, it detaches itself
 * from its parent for deferred deletion.
 */
#include "game/core/windows/WndReminder.h"

#include "engine/foundation/core/TClock.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowStyle.h"

namespace YOLT::Core {

void WndReminder::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    StartAnim(kPeriodMs, true, true, false);
}

void WndReminder::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    const TClock* clock = GetModalClock();
    // The start is read after the children exist, so the life counts from the end of building.
    mStartTime = clock != nullptr ? clock->GetTime() : 0;
    mLifeTime = style.GetInt("lifeTime", kDefaultLifeTimeMs);
}

TClock* WndReminder::GetModalClock() const
{
    TModalWindow* modal = GetModalParent();
    // Without a modal parent, the top modal window's clock is used instead.
    if (modal == nullptr) {
        TWindowManager* manager = GetWindowManager();
        modal = manager != nullptr ? manager->GetTopModal() : nullptr;
    }
    return modal != nullptr ? &modal->GetClock() : nullptr;
}

bool WndReminder::Update()
{
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr)
        manager->Invalidate();
    const TClock* clock = GetModalClock();
    const int64_t now = clock != nullptr ? clock->GetTime() : 0;
    // Example: start at 1000 with a life of 2000; the note still shows at 3000 and is removed at
    // 3001.
    if (now - mStartTime <= mLifeTime)
        return true;
    TWindow* parent = GetParent();
    if (parent == nullptr || manager == nullptr)
        return false;
    // The manager keeps the note alive, detached, until the next event.
    manager->ScheduleDelete(parent->RemoveChild(this));
    return false;
}

} // namespace YOLT::Core
