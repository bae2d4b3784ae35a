#include "game/spa/reminders/WindowReminderView.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"

#include <memory>

namespace YOLT::Velmora {

namespace {

TModalWindow* TopModal()
{
    TWindowManager* manager = GetWindowManager();
    return manager != nullptr ? manager->GetTopModal() : nullptr;
}

} // namespace

TWindow* WindowReminderView::FindOpenReminder()
{
    TModalWindow* top = TopModal();
    return top != nullptr ? top->FindChild(kWindowName) : nullptr;
}

void WindowReminderView::CloseOpenReminders()
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr)
        return;
    // A note stays on its modal window when a dialog opens above it, and shows beside a
    // dialog smaller than the screen: every modal window on the stack is cleared.
    for (TModalWindow* modal : manager->GetModalStack()) {
        while (TWindow* note = modal->FindChild(kWindowName)) {
            TWindow* parent = note->GetParent();
            if (parent == nullptr)
                break;
            std::unique_ptr<TWindow> removed = parent->RemoveChild(note);
            if (!removed)
                break;
            manager->ScheduleDelete(std::move(removed));
        }
    }
}

void WindowReminderView::ShowReminder(const TString& text)
{
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = TopModal();
    if (top == nullptr)
        return;
    manager->RunScriptFile(top, kScript);
    // A new note goes in front of its siblings, so it is the one found first.
    TWindow* note = top->FindChild(kWindowName);
    if (note == nullptr) {
        TraceLog("ERROR: spa: reminders: %s made no window %s", kScript, kWindowName);
        return;
    }
    note->MoveTo(kRightEdge - note->GetWidth(), kTop);
    TText* label = note->FindChild<TText>(kTextName);
    if (label == nullptr)
        label = top->FindChild<TText>(kTextName);
    if (label != nullptr)
        label->SetText(text);
}

} // namespace YOLT::Velmora
