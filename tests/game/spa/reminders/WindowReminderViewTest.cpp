// Reminders shown as notes on the in-process engine: placed in the top right corner
// with their hint, one at a time, and a note that went with its popped dialog never
// reached again.

#include "game/spa/reminders/WindowReminderView.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/entity/Entity.h"
#include "game/core/windows/WndReminder.h"
#include "game/spa/reminders/ReminderManager.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace YOLT::Velmora;

// Every test starts the engine with a script building one WndReminder of 200 by 40 with lifeTime
// 500, and steps 600 ms to see a shown note close by itself.
class WindowReminderViewOnEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The script is read when a note is shown, not only here: the second test rewrites it
        // after Start, and ShowReminder then logs the missing window.
        mEngine.WriteContent(WindowReminderView::kScript,
                             "MakeDialog { WndReminder { name = 'WndReminder', w = 200, h = 40,"
                             " lifeTime = 500,"
                             " Text { name = 'txtReminder', w = 200, h = 40, label = '' } } }");
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RegisterWindowType("WndReminder", &YOLT::Core::WndReminder::Create);
    }

    // Steps whole 16 ms frames until at least ms have passed, so 600 runs 38 frames, 608 ms.
    void StepFor(int ms)
    {
        for (int done = 0; done < ms; done += 16)
            mEngine.Step(16);
    }

    TEngineFixture mEngine;
    WindowReminderView mView;
};

TEST_F(WindowReminderViewOnEngine, ANoteShowsTheHintInTheTopRightCorner)
{
    EXPECT_FALSE(mView.IsReminderOpen());
    mView.ShowReminder("Drag her to a free chair.");
    TWindow* note = WindowReminderView::FindOpenReminder();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(mView.IsReminderOpen());
    EXPECT_EQ(note->GetLeft(), 790 - 200); // (790 - its width, 10)
    EXPECT_EQ(note->GetTop(), 10);
    auto* text = note->FindChild<TText>("txtReminder");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->GetText().CStr()), "Drag her to a free chair.");
    StepFor(600);
    EXPECT_FALSE(mView.IsReminderOpen());
}

TEST_F(WindowReminderViewOnEngine, AScriptWithoutANoteIsLoggedAndShowsNothing)
{
    mEngine.WriteContent(WindowReminderView::kScript, "MakeDialog { }");
    mView.ShowReminder("x");
    EXPECT_FALSE(mView.IsReminderOpen());
    EXPECT_NE(mEngine.Log().find("spa: notes: scripts/windows/wndreminder.lua made no "
                                 "window WndReminder"),
              std::string::npos);
}

TEST_F(WindowReminderViewOnEngine, ANotePoppedWithItsDialogIsNeverReachedAgain)
{
    int64_t now = 0;
    ReminderManager manager(std::make_unique<WindowReminderView>(), [&now] { return now; });
    YOLT::Core::Entity station;
    manager.OnEvent(ReminderEvent::StationNeedsSupply,
                    &station); // a station waits for its supply: every 5 s

    // The dialog is pushed before the first due time; the note opened at 5000 is closed along with
    // it when it is popped.
    TModalWindow* dialog = mEngine.Windows().PushModal(std::make_unique<TModalWindow>());
    manager.Update(5000);
    // A TWindowRef turns false once its window is gone, which the checks after the pop rely on.
    const TWindowRef first(WindowReminderView::FindOpenReminder());
    ASSERT_TRUE(first);
    // At 10000 the next reminder is due, but a note is still open, so nothing new is shown.
    manager.Update(10000);
    EXPECT_EQ(WindowReminderView::FindOpenReminder(), first.Get()) << "one at a time";

    mEngine.Windows().DoPopModal(dialog->GetIdString());
    mEngine.Step(16);
    EXPECT_FALSE(first);
    EXPECT_FALSE(WindowReminderView::FindOpenReminder());

    // The reminder held back at 10000 is still due, so a new note opens, now under the root
    // window.
    manager.Update(10000);
    const TWindowRef second(WindowReminderView::FindOpenReminder());
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Get()->GetParent(), mEngine.Windows().GetRootWindow());
    StepFor(600);
    EXPECT_FALSE(second);
    // 15000 is 5000 after the note shown at 10000, so the next one opens once the second has
    // closed.
    manager.Update(15000);
    EXPECT_TRUE(WindowReminderView::FindOpenReminder());
    StepFor(600);
}

} // namespace
