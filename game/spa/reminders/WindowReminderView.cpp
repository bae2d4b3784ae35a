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
            if (!CloseNote(note))
                break;
        }
    }
}

TWindow* WindowReminderView::OpenNote(TModalWindow* host, const char* script)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || host == nullptr)
        return nullptr;
    manager->RunScriptFile(host, script);
    // A new note goes in front of its siblings, so it is the one found first.
    TWindow* note = host->FindChild(kWindowName);
    if (note == nullptr)
        TraceLog("ERROR: spa: notes: %s made no window %s", script, kWindowName);
    return note;
}

void WindowReminderView::SetNoteText(TWindow* note, const TString& text)
{
    if (TText* label = note != nullptr ? note->FindChild<TText>(kTextName) : nullptr)
        label->SetText(text);
}

bool WindowReminderView::CloseNote(TWindow* note)
{
    TWindow* parent = note != nullptr ? note->GetParent() : nullptr;
    if (parent == nullptr)
        return false;
    std::unique_ptr<TWindow> removed = parent->RemoveChild(note);
    if (!removed)
        return false;
    if (TWindowManager* manager = GetWindowManager())
        manager->ScheduleDelete(std::move(removed));
    return true;
}

void WindowReminderView::ShowReminder(const TString& text)
{
    TModalWindow* top = TopModal();
    TWindow* note = OpenNote(top, kScript);
    if (note == nullptr)
        return;
    note->MoveTo(kRightEdge - note->GetWidth(), kTop);
    TText* label = note->FindChild<TText>(kTextName);
    if (label == nullptr)
        label = top->FindChild<TText>(kTextName);
    if (label != nullptr)
        label->SetText(text);
}

} // namespace YOLT::Velmora
