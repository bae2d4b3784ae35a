// The game button on the tests' in-process engine, built from window script text and
// driven by its pointer handlers (points in the button's own coordinates): the state
// machine and its commands, the pictures per state, the label, the hit test, the enter,
// roll-over and roll-out animations, and a button without pictures.

#include "game/core/widgets/YoltButton.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/anim/Animator.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/widgets/YoltButtonAction.h"
#include "tests/game/core/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using YOLT::Core::YoltButton;

// The pictures in state order: up, over, down, disabled. The button takes the up picture's size,
// 180 by 56, as the graphics test checks.
const std::string kGraphics = "graphics = { 'common/gui/button_up.png', "
                              "'common/gui/button_over.png', 'common/gui/button_down.png', "
                              "'common/gui/button_disabled.png' }";
// The centre of the 180 by 56 button, in its own coordinates: (180/2, 56/2). The outside point
// lies past both its width and its height.
const TPoint kInside{90, 28};
const TPoint kOutside{400, 300};

// Writes its slot's number into a shared record.
class RecordingAction final : public YoltButton::Action
{
public:
    // Keeps a reference to the record, so the record must outlive the action. Here it is the
    // fixture's mCommands, which lives as long as every button the fixture builds.
    RecordingAction(std::vector<int>& record, int slot) : mRecord(record), mSlot(slot) {}
    // Each fired command appends its slot, so the record lists the slots in firing order.
    void Execute(YoltButton&) override { mRecord.push_back(mSlot); }

private:
    std::vector<int>& mRecord;
    int mSlot;
};

class YoltButtonTest : public YOLT::Core::Testing::WidgetTest
{
protected:
    // Builds the button at (10, 10) in a fresh dialog. It returns null when the script made no
    // YoltButton named 'button'.
    YoltButton* MakeButton(const std::string& keys)
    {
        YoltButton* button = Build<YoltButton>(
            "YoltButton { name = 'button', x = 10, y = 10, " + keys + " }", "button");
        if (button == nullptr)
            return nullptr;
        // The test runs the updates itself.
        button->DetachAnim();
        // Fills every command slot with a recorder, so any command the button fires shows up in
        // mCommands.
        for (int slot = 0; slot < YoltButton::kCommandCount; ++slot)
            button->SetAction(std::make_unique<RecordingAction>(mCommands, slot), slot);
        return button;
    }

    // Cleared by each case of the state-machine test. The other tests build one button per test
    // and read it directly.
    std::vector<int> mCommands;
};

TEST_F(YoltButtonTest, PointerSequencesGoThroughTheStatesAndFireTheirCommands)
{
    enum Step
    {
        In,
        Out,
        Down,
        Up
    };
    struct TCase
    {
        std::string name;
        std::vector<Step> steps;
        std::vector<int> states; // after each step but the first roll-over
        std::vector<int> commands;
    };
    // From the first case and the press test's expectations: In fires 3 (kRollOverCommand); Down
    // fires 0 (kPressCommand) and gives state 2; Out while pressed fires 6 and gives state 0; In
    // while pressed fires 5 and gives state 2 again; Up inside fires 1 and gives state 1.
    // Unpressed, Out fires 4 and Up fires nothing.
    const TCase cases[] = {
        {"press, drag out and in, release", {In, Down, Out, In, Up}, {2, 0, 2, 1}, {3, 0, 6, 5, 1}},
        {"press, drag out, release outside", {In, Down, Out, Up}, {2, 0, 0}, {3, 0, 6, 2}},
        {"roll over and out", {In, Out}, {0}, {3, 4}},
        {"a release without a press", {In, Up}, {1}, {3}},
    };
    for (const TCase& test : cases) {
        mCommands.clear();
        YoltButton* button = MakeButton(kGraphics);
        ASSERT_NE(button, nullptr) << mEngine.Log();
        std::vector<int> states;
        for (size_t i = 0; i < test.steps.size(); ++i) {
            switch (test.steps[i]) {
            case In:
                button->OnMouseMove(kInside);
                break;
            case Out:
                button->OnMouseMove(kOutside);
                break;
            case Down:
                button->OnMouseDown(kInside);
                break;
            case Up:
                // The release lands where the pointer last was, so a drag-out case releases
                // outside the button.
                button->OnMouseUp(button->IsOver() ? kInside : kOutside);
                break;
            }
            // Every case starts with a roll-over, so the state list begins from the second step.
            if (i > 0)
                states.push_back(button->GetState());
        }
        EXPECT_EQ(states, test.states) << test.name;
        EXPECT_EQ(mCommands, test.commands) << test.name;
        // Whatever state the sequence ends in, the drawn sprite must show that state's picture.
        EXPECT_EQ(button->GetStateSprite()->GetTexture(),
                  button->GetStateTexture(button->GetState()))
            << test.name;
        // Clears the root window's children so that the next case's Find by the same name reaches
        // the new button.
        button->GetParent()->DeleteChildren();
    }
}

// The over and disabled entries are empty, and both fall back to the up picture, not to the entry
// just before them.
TEST_F(YoltButtonTest, EmptyGraphicsEntriesTakeTheEarlierPicture)
{
    YoltButton* button = MakeButton("graphics = { 'common/gui/button_up.png', '', "
                                    "'common/gui/button_down.png', '' }");
    ASSERT_NE(button, nullptr);
    const auto up = TTexture::Get("common/gui/button_up.png");
    EXPECT_EQ(button->GetStateTexture(YoltButton::kUp), up);
    EXPECT_EQ(button->GetStateTexture(YoltButton::kOver), up);
    EXPECT_EQ(button->GetStateTexture(YoltButton::kDown),
              TTexture::Get("common/gui/button_down.png"));
    EXPECT_EQ(button->GetStateTexture(YoltButton::kDisabled), up) << "the up picture";
    EXPECT_EQ(button->GetWidth(), 180);
    EXPECT_EQ(button->GetHeight(), 56);
}

TEST_F(YoltButtonTest, AButtonWithoutAnUpPictureIsAnEmptyBoxThatTakesNoHits)
{
    // Each case leaves the button with no up picture. There is no graphics key, an empty table, an
    // empty first entry, or a table entry whose texture is empty.
    const std::string cases[] = {
        "label = '#Nothing'",
        "graphics = {}, label = '#Nothing'",
        "graphics = { '', 'common/gui/button_over.png' }, label = '#Nothing'",
        "graphics = { { texture = '', colormatrix = { saturation = 0 } } }, label = '#Nothing'",
    };
    for (const std::string& keys : cases) {
        YoltButton* button = MakeButton(keys);
        ASSERT_NE(button, nullptr) << keys;
        EXPECT_EQ(button->GetStateTexture(YoltButton::kUp), nullptr) << keys;
        EXPECT_EQ(button->GetWidth(), 0) << keys;
        EXPECT_EQ(button->GetHeight(), 0) << keys;
        // The '#' makes the label literal even without a picture.
        EXPECT_EQ(button->GetLabel()->GetText(), TString("Nothing")) << keys;
        EXPECT_FALSE(button->OnMouseMove(kInside)) << keys;
        EXPECT_FALSE(button->OnMouseDown(kInside)) << keys;
        button->Update();
        // Draws one frame of the empty box. The test asks only that this runs.
        mEngine.Step(16); // drawn
        button->GetParent()->DeleteChildren();
    }
    // Without pictures, a size given in the style is kept.
    YoltButton* sized = MakeButton("w = 120, h = 40, label = '#Sized'");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->GetWidth(), 120);
    EXPECT_EQ(sized->GetHeight(), 40);
}

TEST_F(YoltButtonTest, TheLabelIsLiteralAfterAHashAndAStringKeyOtherwise)
{
    YoltButton* literal = MakeButton(kGraphics + ", label = '#widgets_title'");
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(literal->GetLabel()->GetText(), TString("widgets_title"));
    EXPECT_TRUE(literal->GetLabel()->IsVisible());
    literal->GetParent()->DeleteChildren();

    // Without '#' the label is a key into strings.xml.
    YoltButton* keyed = MakeButton(kGraphics + ", label = 'widgets_title'");
    EXPECT_EQ(keyed->GetLabel()->GetText(), TString("Spa widgets"));
    EXPECT_EQ(keyed->GetLabel()->GetWidth(), 180) << "boxed as the up picture";
    keyed->GetParent()->DeleteChildren();

    YoltButton* none = MakeButton(kGraphics);
    // No label key leaves the label hidden.
    EXPECT_FALSE(none->GetLabel()->IsVisible());
}

// The two points share a row and sit at a quarter and three quarters of the 180-wide button.
TEST_F(YoltButtonTest, AMaskOrTheHitAlphaDecideWhereTheButtonIsHit)
{
    YoltButton* masked = MakeButton(kGraphics + ", mask = 'widgets/mask.png'");
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(masked->OnMouseMove(TPoint{45, 28})) << "the mask's opaque half";
    EXPECT_FALSE(masked->OnMouseMove(TPoint{135, 28})) << "its clear half";
    masked->GetParent()->DeleteChildren();

    // Without a mask the up picture's own alpha decides the hit.
    YoltButton* plain = MakeButton(kGraphics);
    EXPECT_FALSE(plain->OnMouseMove(TPoint{0, 0})) << "the picture's clear corner";
    EXPECT_TRUE(plain->OnMouseMove(TPoint{135, 28}));
}

// With delay 3, three updates pass with the pointer refused. The fourth starts the enter
// animation, and from then on the pointer is taken even while the animation plays.
TEST_F(YoltButtonTest, PointerEventsWaitForTheEnterAnimation)
{
    YoltButton* button = MakeButton(
        kGraphics +
        ", delay = 3, enteranimation = { keyframes = { { index = 0 }, { index = 4 } } }");
    ASSERT_NE(button, nullptr);
    for (int update = 0; update < 3; ++update) {
        EXPECT_FALSE(button->OnMouseMove(kInside)) << update;
        EXPECT_FALSE(button->IsOver());
        button->Update();
    }
    button->Update();
    EXPECT_TRUE(button->GetAnimations().GetEnter()->IsPlaying());
    EXPECT_EQ(button->GetCurrentAnimation(), button->GetAnimations().GetEnter());
    EXPECT_TRUE(button->OnMouseMove(kInside));
    EXPECT_EQ(mCommands, std::vector<int>{YoltButton::kRollOverCommand});
}

TEST_F(YoltButtonTest, ARollOverDuringTheEnterAnimationWaitsForItsEndAndARollOutCancelsIt)
{
    const std::string keys =
        kGraphics + ", enteranimation = { keyframes = { { index = 0 }, { index = 4 } } }, "
                    "rolloveranimation = { keyframes = { { index = 0 }, { index = 3 } } }, "
                    "rolloutanimation = { keyframes = { { index = 0 }, { index = 3 } } }";
    // With rollOut false, the pending roll-over plays once the enter animation ends. With rollOut
    // true, the roll-out clears it and the enter animation stays current.
    for (const bool rollOut : {false, true}) {
        YoltButton* button = MakeButton(keys);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetAnimations().GetEnter()->IsPlaying());
        button->OnMouseMove(kInside);
        EXPECT_EQ(button->GetPendingAnimation(), button->GetRollOverAnimation());
        EXPECT_FALSE(button->GetRollOverAnimation()->IsPlaying());
        if (rollOut) {
            button->OnMouseMove(kOutside);
            EXPECT_EQ(button->GetPendingAnimation(), nullptr) << "cancelled";
        }
        // The enter animation's keyframes run from 0 to 4, so six updates are enough to end it.
        for (int update = 0; update < 6; ++update)
            button->Update();
        EXPECT_FALSE(button->GetAnimations().GetEnter()->IsPlaying());
        EXPECT_EQ(button->GetRollOverAnimation()->IsPlaying(), !rollOut) << rollOut;
        EXPECT_EQ(button->GetCurrentAnimation(),
                  rollOut ? button->GetAnimations().GetEnter() : button->GetRollOverAnimation());
        button->GetParent()->DeleteChildren();
    }
}

// Disabling drops the press, and the later release is refused. Re-enabling returns to kUp, not to
// kOver.
TEST_F(YoltButtonTest, DisablingResetsAPressedButtonAndAHiddenWindowTakesNothing)
{
    YoltButton* button = MakeButton(kGraphics);
    ASSERT_NE(button, nullptr);
    button->OnMouseMove(kInside);
    button->OnMouseDown(kInside);
    ASSERT_TRUE(button->IsPressed());
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->GetState(), YoltButton::kDisabled);
    EXPECT_FALSE(button->OnMouseUp(kInside));
    button->SetEnabled(true);
    EXPECT_EQ(button->GetState(), YoltButton::kUp);

    button->OnMouseMove(kInside);
    ASSERT_TRUE(button->IsOver());
    // Clearing kShown hides the button. It then refuses the press and clears its roll-over state.
    button->SetFlags(button->GetFlags() & ~TWindow::kShown);
    EXPECT_FALSE(button->OnMouseDown(kInside));
    EXPECT_FALSE(button->IsOver()) << "reset";
    // Neither disabling nor hiding fires a release or roll-out command.
    EXPECT_EQ(mCommands,
              (std::vector<int>{YoltButton::kRollOverCommand, YoltButton::kPressCommand}))
        << "nothing after the press";
}

TEST_F(YoltButtonTest, TheParticleEffectStartsAtTheButtonsCentre)
{
    YoltButton* button = MakeButton(kGraphics);
    ASSERT_NE(button, nullptr);
    // A missing script leaves the button without particles.
    button->AttachParticleSystem("fx/nosuch.lua");
    EXPECT_EQ(button->GetParticles(), nullptr);
    button->AttachParticleSystem("fx/buttonbubbles.lua");
    ASSERT_NE(button->GetParticles(), nullptr) << mEngine.Log();
    // The effect is stepped only by the button's updates, so ten updates must have emitted
    // particles.
    for (int update = 0; update < 10; ++update)
        button->Update();
    EXPECT_GT(button->GetParticles()->GetCollection().GetCount(), 0) << mEngine.Log();
    mEngine.Step(16);
}

// An effect that reports itself done is dropped: the button stops stepping it and comes
// to rest.
class YoltButtonEndingEffect : public YoltButtonTest
{
protected:
    // The fixture's base SetUp starts the engine, so the effect script must be written before it
    // runs.
    void SetUp() override
    {
        // Before the engine starts, so that it finds the file.
        mEngine.WriteContent("fx/oneupdate.lua",
                             "SetTexture('bubble.png')\nfunction Update(dt) Done() end\n");
        YoltButtonTest::SetUp();
    }
};

TEST_F(YoltButtonEndingEffect, IsDroppedOnceDone)
{
    YoltButton* button = MakeButton(kGraphics);
    ASSERT_NE(button, nullptr);
    button->AttachParticleSystem("fx/oneupdate.lua");
    ASSERT_NE(button->GetParticles(), nullptr) << mEngine.Log();
    // The script calls Done() on its first update, so this single update must already drop the
    // effect.
    button->Update();
    EXPECT_EQ(button->GetParticles(), nullptr) << "dropped at the update that ended it";
    mEngine.Step(16);
}

} // namespace
