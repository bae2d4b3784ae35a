/*
 * Runs a modal dialog root. It owns a task list that the window manager drives through RunTasks,
 * TimeUntilTaskDue and StopTasks. Return goes to the dialog's default button first, then a
 * kDefaultAction message goes to the focused window. The dialog remembers which child should get
 * the focus. It also keeps a set of covering windows, and is marked opaque while that set is
 * non-empty. Destruction announces the close through a kModalClosed message.
 */
#include "engine/ui/window/TModalWindow.h"

#include "engine/foundation/core/TTaskList.h"
#include "engine/platform/TKeyCode.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/FindDefault.h"
#include "engine/ui/window/TDefaultButton.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowSpider.h"

namespace {

// Takes every window it visits out of a cover set.
class TForgetCovers final : public TWindowSpider
{
public:
    explicit TForgetCovers(std::set<const TWindow*>& covers) : mCovers(covers) {}

    bool Visit(TWindow* window) override
    {
        mCovers.erase(window);
        // Returning true continues the walk through every descendant.
        return true;
    }

private:
    std::set<const TWindow*>& mCovers;
};

} // namespace

TModalWindow::TModalWindow() : mTasks(std::make_unique<TTaskList>())
{
    SetClassFlags(kModalRoot | kTakesFocus, true);
}

TModalWindow::~TModalWindow()
{
    // The message carries the dialog's id, so listeners can tell which dialog closed.
    if (TWindowServices* manager = GetWindowServices())
        manager->QueueMessage(std::make_unique<TMessage>(TMessage::kModalClosed, GetIdString()));
    mTasks.reset();
    mCovers.clear();
}

bool TModalWindow::OnAttach()
{
    // The clock restarts each time the dialog is attached.
    mClock.Start();
    return true;
}

void TModalWindow::PostChildrenInit(const TWindowStyle& style)
{
    // The dialog is sized around its children before the base post-init runs.
    FitToChildren();
    TWindow::PostChildrenInit(style);
}

bool TModalWindow::OnMessage(TMessage* message)
{
    if (message->GetType() != TMessage::kCloseWindow)
        return false;
    if (TWindowServices* manager = GetWindowServices())
        manager->DoPopModal(message->GetName());
    return true;
}

bool TModalWindow::OnChar(int character)
{
    if (character != TKeyCode::kReturn)
        return false;
    auto action = std::make_unique<TMessage>(TMessage::kDefaultAction, "");
    FindDefault finder;
    ForEachDescendant(finder);
    // A default button whose command took it out of the tree has closed the dialog.
    if (TDefaultButton* button = finder.GetButton()) {
        if (!button->DoCommand())
            return true;
    }
    TWindowServices* manager = GetWindowServices();
    TWindow* focus = manager != nullptr ? manager->GetFocusWindow() : nullptr;
    (focus != nullptr ? focus : this)->SendMessage(std::move(action));
    return true;
}

void TModalWindow::OnSetFocus(TWindow*)
{
    if (mFocusChild == nullptr)
        return;
    // Focus given to the dialog is passed on to the remembered child, if one is set.
    if (TWindowServices* manager = GetWindowServices())
        manager->SetFocusWindow(mFocusChild);
}

void TModalWindow::RunTasks(TTaskPass pass)
{
    mTasks->RunAll(pass);
}

int TModalWindow::TimeUntilTaskDue() const
{
    return mTasks->TimeUntilDue();
}

void TModalWindow::StopTasks()
{
    mTasks->DeleteAll();
}

void TModalWindow::AddTask(std::unique_ptr<TTask> task)
{
    mTasks->AddTask(std::move(task));
}

void TModalWindow::SetFocusChild(TWindow* child)
{
    mFocusChild = child;
    TWindowServices* manager = GetWindowServices();
    // The focus moves at once only when the dialog itself holds it. Otherwise the child is focused
    // on the next OnSetFocus.
    if (manager != nullptr && manager->GetFocusWindow() == this)
        manager->SetFocusWindow(child);
}

void TModalWindow::SetCovering(TWindow* window, bool covers)
{
    if (covers) {
        mCovers.insert(window);
    } else if (!mCovers.empty()) {
        mCovers.erase(window);
        // What lies inside the window can no longer cover the modal through it either.
        TForgetCovers forget(mCovers);
        // Removing a window also drops every descendant of it from the cover set.
        window->ForEachDescendant(forget);
    }
    const unsigned int flags = GetFlags();
    // The opaque flag follows the set: it is set while any cover remains and cleared when the set
    // becomes empty.
    SetFlags(mCovers.empty() ? flags & ~kOpaque : flags | kOpaque);
}

bool TModalWindow::IsCoveredBy(const TWindow* window) const
{
    return mCovers.count(window) != 0;
}
