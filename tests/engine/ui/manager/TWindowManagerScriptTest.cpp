/*
 * Tests how the window manager works with an attached window script: where the script is owned,
 * how parent pushes and pops bracket each script run, and where translate settings and untaken
 * messages go. TScriptedLink writes each call it gets, in order, to its record, so each test
 * compares call sequences. The last test checks that destroying the manager clears the global
 * pointer to it while modal windows, an overlay, a queued message and a popped but undeleted
 * window are still held.
 */
#include "engine/script/TScript.h"
#include "engine/script/lua/LuaApi.h"
#include "tests/support/UiTestSupport.h"

namespace {

// A window script with a script state: what the manager does with it is recorded.
class TScriptedLink final : public TScript, public TWindowScriptLink
{
public:
    void EndMovie() override {}
    // Only the type is recorded; the message is destroyed when this returns, and the Lua function
    // argument is ignored.
    void DeliverMessage(std::unique_ptr<TMessage> message, std::unique_ptr<TLuaFunction>) override
    {
        record.push_back("message " + std::to_string(message->GetType()));
    }
    void ResetParentStack(TWindow* window) override
    {
        // A null window is recorded as "-" so a reset without a window still leaves an entry.
        record.push_back(std::string("reset ") + (window ? window->GetName().CStr() : "-"));
    }
    void PushParent(TWindow* window) override
    {
        record.push_back(std::string("push ") + window->GetName().CStr());
    }
    void PopParent() override { record.push_back("pop"); }
    void ForgetParent(TWindow*) override {}
    void RegisterWindowType(const TString&, TWindowCreator) override {}
    bool SetTranslateLabels(bool translate) override
    {
        record.push_back(translate ? "translate" : "no translation");
        // Always reports false whatever it is asked, so the manager's choice is seen only in the
        // record.
        return false;
    }
    bool GetTranslateLabels() const override { return false; }

    // Call log in arrival order; tests clear it before each step so an expectation covers only
    // that step.
    std::vector<std::string> record;
};

using TWindowManagerScript = TUiTest;

TEST_F(TWindowManagerScript, TheAttachedScriptRunsAsAMainTaskAndCanLimitDrawing)
{
    TScreen* root = MakeRoot();
    root->SetName("root");
    auto script = std::make_unique<TScriptedLink>();
    TScriptedLink* link = script.get();
    Manager().AttachScript(std::move(script));
    EXPECT_EQ(Manager().GetScript(), static_cast<TWindowScriptSeam*>(link));
    EXPECT_EQ(Manager().GetWindowScript(), link);
    EXPECT_FALSE(Host().mainTasks.IsEmpty()); // the main task list owns it
    // Attaching already pushes the root as the script's parent, before any script text runs.
    EXPECT_EQ(link->record, (std::vector<std::string>{"push root"}));

    link->DoLuaString("SetTopModalOnly(true)");
    EXPECT_TRUE(Manager().IsTopModalOnly());
    link->DoLuaString("SetTopModalOnly(false)");
    EXPECT_FALSE(Manager().IsTopModalOnly());

    // Script files and texts run with a given parent window on the parent stack.
    link->record.clear();
    Manager().RunScriptString(root, "ran = 1");
    EXPECT_EQ(link->GetGlobalNumber("ran"), 1);
    // A file that cannot be run returns false, yet the expected record still holds a push and pop
    // for it.
    EXPECT_FALSE(Manager().RunScriptFile(root, "::no/such/file.lua"));
    Manager().SetTranslateLabels(true);
    EXPECT_EQ(link->record,
              (std::vector<std::string>{"push root", "pop", "push root", "pop", "translate"}));

    // A message nobody takes reaches the script.
    link->record.clear();
    Manager().QueueMessage(std::make_unique<TMessage>(1000, ""));
    Idle();
    EXPECT_EQ(link->record, (std::vector<std::string>{"message 1000"}));
}

TEST_F(TWindowManagerScript, AScriptTheHostHasNoMainListForStaysWithTheManager)
{
    // With no main task list at the host, the manager keeps the script itself and the host's list
    // stays empty.
    Host().hasMainTasks = false;
    TScreen* root = MakeRoot();
    root->SetName("root");
    auto script = std::make_unique<TScriptedLink>();
    TScriptedLink* link = script.get();
    Manager().AttachScript(std::move(script));
    EXPECT_TRUE(Host().mainTasks.IsEmpty());
    EXPECT_EQ(Manager().GetWindowScript(), link);
    Manager().RunScriptString(root, "ran = 1");
    EXPECT_EQ(link->GetGlobalNumber("ran"), 1); // alive; the manager's end deletes it
}

TEST_F(TWindowManagerScript, WithoutAWindowScriptMessagesEndInTheManager)
{
    MakeRoot();
    // With no window script, both the direct pass and the queued message are dropped; the pass
    // depends on the leak checker.
    Manager().PassMessageToScript(std::make_unique<TMessage>(1000, "dropped"));
    Manager().QueueMessage(std::make_unique<TMessage>(1001, "dropped too"));
    Idle();
    SUCCEED(); // nothing leaks (the sanitizer's leak check)
}

using TWindowManagerLifetime = EngineStateTest;

TEST_F(TWindowManagerLifetime, ClosingTheManagerDeletesEverythingItHolds)
{
    TTestDisplay display(16, 16);
    auto manager = std::make_unique<TWindowManager>(std::make_unique<TFakeWindowHost>());
    EXPECT_EQ(GetWindowManager(), manager.get());
    manager->CreateRootScreen(16, 16);
    manager->PushModal(std::make_unique<TProbeModal>("a"));
    manager->PushModal(std::make_unique<TProbeModal>("b"));
    manager->AddOverlay(std::make_unique<TWindow>());
    manager->QueueMessage(std::make_unique<TMessage>(1000, "pending"));
    TModalWindow* popped = manager->GetTopModal();
    // Detached from its parent but not yet deleted, so destroying the manager must delete it too.
    manager->PopModal(); // closed, not yet deleted
    EXPECT_EQ(popped->GetParent(), nullptr);
    manager.reset(); // every modal closes; their kModalClosed messages are dropped
    EXPECT_EQ(GetWindowManager(), nullptr);
}

} // namespace
