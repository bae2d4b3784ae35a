// The self-removing note on the in-process engine: its life time from the style (and
// its default), counted on its modal window's clock, and its class identity.

#include "game/core/windows/WndReminder.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowRef.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::WndReminder;

// Starts a TEngineFixture engine and registers only the note's window type.
class WndReminderOnEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RegisterWindowType("WndReminder", &WndReminder::Create);
    }

    // Opens a note with the style's extra fields under the top modal window.
    TWindowRef OpenNote(const std::string& fields)
    {
        // The note is made under the current top modal. The TWindowRef turns false once the window
        // is gone.
        TModalWindow* top = mEngine.Windows().GetTopModal();
        mEngine.Windows().RunScriptString(
            top,
            ("MakeDialog { WndReminder { name = 'note', w = 40, h = 20" + fields + " } }").c_str());
        return TWindowRef(top->FindChild("note"));
    }

    // The ms of steps of kStep until the note is gone (at most 5 s).
    int TimeToGo(const TWindowRef& note)
    {
        int ms = 0;
        while (note && ms < 5000) {
            mEngine.Step(kStep);
            ms += kStep;
        }
        return ms;
    }

    static constexpr int kStep = 16;
    TEngineFixture mEngine;
};

TEST_F(WndReminderOnEngine, ItGoesWhenItsLifeTimeHasPassed)
{
    struct TCase
    {
        const char* fields;
        int lifeTime;
    };
    // Without lifeTime the note lives 2000 ms. A lifeTime of 750.9 reads back as 750. Each note
    // must outlive its time and go within three steps, that is 48 ms.
    const TCase cases[] = {{"", 2000}, {", lifeTime = 500", 500}, {", lifeTime = 750.9", 750}};
    for (const TCase& test : cases) {
        const TWindowRef note = OpenNote(test.fields);
        ASSERT_TRUE(note) << test.fields;
        EXPECT_EQ(note.GetAs<WndReminder>()->GetLifeTime(), test.lifeTime) << test.fields;
        const int gone = TimeToGo(note);
        EXPECT_GT(gone, test.lifeTime) << test.fields;
        EXPECT_LE(gone, test.lifeTime + 3 * kStep) << test.fields;
    }
}

TEST_F(WndReminderOnEngine, ItWaitsWhileADialogStandsAboveIt)
{
    const TWindowRef note = OpenNote(", lifeTime = 500");
    ASSERT_TRUE(note);
    // A dialog pushed above the note stops the note's modal clock. So 1000 ms of steps pass
    // without the 500 ms life running out.
    TModalWindow* dialog = mEngine.Windows().PushModal(std::make_unique<TModalWindow>());
    for (int ms = 0; ms < 1000; ms += kStep)
        mEngine.Step(kStep);
    EXPECT_TRUE(note) << "its modal window's clock stood still";
    mEngine.Windows().DoPopModal(dialog->GetIdString());
    // After the pop, the note goes within its own 500 ms plus three steps, so the time spent under
    // the dialog did not count.
    EXPECT_LE(TimeToGo(note), 500 + 3 * kStep);
}

TEST_F(WndReminderOnEngine, ItGoesWithItsPoppedDialog)
{
    // The note is opened inside a dialog of its own. Popping that dialog removes the note within
    // one step.
    TModalWindow* dialog = mEngine.Windows().PushModal(std::make_unique<TModalWindow>());
    const TWindowRef note = OpenNote("");
    ASSERT_TRUE(note);
    mEngine.Windows().DoPopModal(dialog->GetIdString());
    mEngine.Step(kStep);
    EXPECT_FALSE(note);
}

// The note is a WndReminder and a TWindow by class id. A plain TWindow does not cast to
// WndReminder.
TEST(WndReminderIdentity, ItIsAWindowOfItsOwnClass)
{
    const std::unique_ptr<TWindow> note = WndReminder::Create();
    EXPECT_STREQ(note->GetClassName(), "WndReminder");
    EXPECT_TRUE(note->IsKindOf(WndReminder::ClassId()));
    EXPECT_TRUE(note->IsKindOf(TWindow::ClassId()));
    const std::unique_ptr<TWindow> plain = TWindow::Create();
    EXPECT_EQ(KindCast<WndReminder>(plain.get()), nullptr);
}

} // namespace
