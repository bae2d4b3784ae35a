#include "tests/support/UiTestSupport.h"

#include <algorithm>

namespace {

using TWindowManagerModals = TUiTest;

std::string StackNames(const TWindowManager& manager)
{
    std::string names;
    for (const TModalWindow* modal : manager.GetModalStack())
        names += std::string(modal->GetName().CStr()) + " ";
    return names;
}

TEST_F(TWindowManagerModals, PushesAndPops)
{
    TRecordingScript* script = AttachRecordingScript();
    TScreen* root = MakeRoot();
    root->SetName("root");
    EXPECT_TRUE(Manager().HasRootWindow());
    EXPECT_EQ(root->GetWidth(), kWidth);

    // Pushed without a size, each takes its parent's: the previous top's.
    auto* a = Manager().PushModal(std::make_unique<TProbeModal>("a"));
    a->SetSize(30, 20);
    auto* b = Manager().PushModal(std::make_unique<TProbeModal>("b"));
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(b->GetWidth(), 30);
    EXPECT_EQ(b->GetHeight(), 20);
    auto* c = Manager().PushModal(std::make_unique<TProbeModal>("c", 5, 5));
    EXPECT_EQ(c->GetWidth(), 5);
    EXPECT_EQ(StackNames(Manager()), "c b a root ");
    EXPECT_EQ(Manager().GetFocusWindow(), c);
    EXPECT_EQ(script->parents, (std::vector<TWindow*>{c}));

    struct TStep
    {
        const char* name; // for DoPopModal; null: PopModal
        const char* stack;
    };
    const TStep steps[] = {
        {"unknown", "c b a root "}, // pops nothing
        {"b", "a root "},           // the second from the top pops two
        {nullptr, "root "},
    };
    for (const TStep& step : steps) {
        if (step.name != nullptr)
            Manager().DoPopModal(step.name);
        else
            Manager().PopModal();
        EXPECT_EQ(StackNames(Manager()), step.stack) << (step.name ? step.name : "PopModal");
    }
    EXPECT_EQ(Manager().GetFocusWindow(), root);
    EXPECT_EQ(script->parents, (std::vector<TWindow*>{root}));

    // By id string; then popping the root and an empty stack are harmless.
    auto* d = Manager().PushModal(std::make_unique<TProbeModal>("d"));
    Manager().DoPopModal(d->GetIdString());
    EXPECT_EQ(StackNames(Manager()), "root ");
    Manager().PopModal();
    Manager().PopModal();
    Manager().DoPopModal("root");
    EXPECT_TRUE(script->parents.empty());
    EXPECT_TRUE(Manager().GetModalStack().empty());
    Idle(); // deletes what was popped; with no modal window nothing else happens
}

TEST_F(TWindowManagerModals, PoppedWindowsHearItAndLiveUntilTheNextEvent)
{
    MakeRoot();
    auto* dialog = Manager().PushModal(std::make_unique<TProbeModal>("dialog"));
    auto* group = dialog->Adopt(std::make_unique<TProbe>("group", 0, 0, 10, 10));
    group->Adopt(std::make_unique<TProbe>("leaf", 0, 0, 5, 5));
    ProbeLog().clear();

    Manager().PopModal();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"leaf popped", "group popped"}));
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_EQ(group->GetName(), TString("group")); // still alive
    Idle();
    EXPECT_EQ(Manager().GetTopModal(), Manager().GetRootWindow());
}

TEST_F(TWindowManagerModals, TheRootScreenClearsWhatLiesUnderTranslucentDialogs)
{
    MakeRoot();
    auto* dialog = Manager().PushModal(std::make_unique<TProbeModal>("dialog", 20, 20));
    auto panelOwned = std::make_unique<TProbe>("panel", 0, 0, 20, 20);
    auto* panel = panelOwned.get();
    panel->fill = TColor(1, 0, 0, 1);
    dialog->Adopt(std::move(panelOwned));
    dialog->MoveTo(10, 10);
    BackBuffer().Fill(TRect(0, 0, kWidth, kHeight), 0xFF00FF00u); // an earlier frame

    Manager().Update();
    EXPECT_EQ(BackBuffer().At(0, 0), 0xFF000000u);   // cleared by the screen
    EXPECT_EQ(BackBuffer().At(10, 10), 0xFFFF0000u); // the dialog's panel
    EXPECT_EQ(BackBuffer().At(29, 29), 0xFFFF0000u);
    EXPECT_EQ(BackBuffer().At(30, 30), 0xFF000000u);
}

// A close asked for (queued) before a new modal window goes on top is carried out first,
// so the new window takes the closed one's place instead of going with it as its child.
// Closes of windows not on the stack, and other messages, wait for their turn.
TEST_F(TWindowManagerModals, AQueuedCloseIsCarriedOutBeforeAPush)
{
    TScreen* root = MakeRoot();
    root->SetName("root");
    Manager().PushModal(std::make_unique<TProbeModal>("menu"));
    Manager().PushModal(std::make_unique<TProbeModal>("players"));
    struct TCase
    {
        const char* closes; // what the queued close names
        const char* stack;  // once the new window is pushed
        const char* after;  // once the queue was served
    };
    const TCase cases[] = {
        {"players", "name menu root ", "name menu root "},
        {"menu", "name root ", "name root "},      // closes down to the named one
        {"elsewhere", "name root ", "name root "}, // names no modal window: waits, does nothing
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.closes);
        Manager().QueueMessage(std::make_unique<TMessage>(TMessage::kCloseWindow, c.closes));
        Manager().QueueMessage(std::make_unique<TMessage>(1001, "later"));
        auto* name = Manager().PushModal(std::make_unique<TProbeModal>("name"));
        EXPECT_EQ(StackNames(Manager()), c.stack);
        EXPECT_EQ(Manager().GetFocusWindow(), name);
        Manager().ProcessMessages();
        EXPECT_EQ(StackNames(Manager()), c.after);
        Manager().PopModal(); // "name" goes for the next case
    }
    Idle();
}

// A dialog pushed over another takes the focus; when it is popped, the focus goes back to
// the window inside the covered dialog that had it (the field the player was typing
// into), so the keys reach that window again: when it is still there, else the dialog.
TEST_F(TWindowManagerModals, APopGivesTheFocusBackWhereItWasInTheDialogBelow)
{
    MakeRoot();
    struct TCase
    {
        const char* name;
        bool fieldHasFocus; // else the dialog itself has it
        bool fieldGoes;     // the field is deleted while the notice covers it
        const char* focus;  // once the notice is popped
    };
    const TCase cases[] = {
        {"the field typed into", true, false, "field"},
        {"the dialog itself", false, false, "request"},
        {"a field gone meanwhile", true, true, "request"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* request = Manager().PushModal(std::make_unique<TProbeModal>("request", 100, 100));
        auto* field = request->Adopt(std::make_unique<TProbe>("field", 10, 10, 50, 20));
        if (c.fieldHasFocus)
            Manager().SetFocusWindow(field);
        auto* notice = Manager().PushModal(std::make_unique<TProbeModal>("notice"));
        EXPECT_EQ(Manager().GetFocusWindow(), notice);
        if (c.fieldGoes)
            request->RemoveChild(field).reset();
        Manager().PopModal();
        ASSERT_NE(Manager().GetFocusWindow(), nullptr);
        EXPECT_EQ(Manager().GetFocusWindow()->GetName(), TString(c.focus));
        if (!c.fieldGoes) {
            ProbeLog().clear();
            TEvent typed;
            typed.type = TEvent::kChar;
            typed.param = 'N';
            Manager().HandleEvent(typed);
            EXPECT_EQ(std::count(ProbeLog().begin(), ProbeLog().end(), "field char 78"),
                      c.fieldHasFocus ? 1 : 0);
        }
        Manager().PopModal(); // the request goes for the next case
        Idle();
    }
}

} // namespace
