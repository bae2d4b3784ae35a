// The showcase window (showcase/assets/scripts/windows/wndwidgets.lua) on the tests' in-process
// engine: every game widget built by its window script and driven through the window
// manager, one update of the widgets per step, as the player would drive it.

#include "engine/foundation/app/TEvent.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/platform/TKeyCode.h"
#include "game/core/anim/Animator.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/widgets/LevelButtonOverrideAction.h"
#include "game/core/widgets/TCustomTextEdit.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/game/core/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::TCustomTextEdit;
using YOLT::Core::YoltBitmap;
using YOLT::Core::YoltButton;
using YOLT::Core::YoltText;

// The widgets' update period (30 per second).
constexpr uint32_t kUpdateMs = 33;

// The helpers drive the showcase as a player would: they advance time in fixed updates, send raw
// events to the window manager, type characters and find a window's screen centre.
class WidgetShowcase : public YOLT::Core::Testing::WidgetTest
{
protected:
    // Each Step advances the engine by one 33 ms period, so count is a number of widget updates.
    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            mEngine.Step(kUpdateMs);
    }

    // Events go through the window manager, not straight to a widget, so the routing used in play
    // decides which widget receives each one.
    void Send(int type, const TPoint& at, int param = 0)
    {
        TEvent event;
        event.type = type;
        event.param = param;
        event.x = at.x;
        event.y = at.y;
        mEngine.Windows().HandleEvent(event);
    }

    // A character event carries the character code in param; its position is not used, so the
    // origin is sent.
    void Type(int character) { Send(TEvent::kChar, TPoint{}, character); }

    // The integer midpoint of the screen rectangle; for example, left 170 and right 630 give x
    // 400.
    static TPoint Centre(const TWindow& window)
    {
        const TRect rect = window.GetScreenRect();
        return TPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
};

TEST_F(WidgetShowcase, TheWindowScriptBuildsEveryWidgetByItsTypeName)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    // The expected class name for each window the script names; the class is compared by its name
    // string, which tests the script's mapping from type names to classes.
    const struct
    {
        const char* name;
        const char* className;
    } expected[] = {
        {"bmpPanel", "YoltBitmap"}, {"bmpSpark", "YoltBitmap"}, {"txtTitle", "YoltText"},
        {"txtDesk", "YoltText"},    {"txtStory", "YoltText"},   {"name", "TCustomTextEdit"},
        {"btnHello", "YoltButton"}, {"btnOk", "YoltButton"},    {"btnClosed", "YoltButton"},
    };
    for (const auto& window : expected) {
        TWindow* found = Find<TWindow>(window.name);
        ASSERT_NE(found, nullptr) << window.name;
        EXPECT_STREQ(found->GetClassName(), window.className) << window.name;
    }
    EXPECT_EQ(Find<YoltText>("txtTitle")->GetSprite()->GetText(), TString("Spa widgets"))
        << "a label without # is a string key";
    const TRect panel = Find<TWindow>("bmpPanel")->GetRect();
    // A left edge of 170 and a right edge of 630 are symmetric about 400.
    EXPECT_EQ(panel.left, 170) << "x 80000 centres it in its dialog";
    EXPECT_EQ(panel.right, 630);
    EXPECT_EQ(panel.top, 150);
    EXPECT_EQ(panel.bottom, 390);
    EXPECT_NE(Find<YoltBitmap>("bmpSpark")->GetSprite()->GetScript(), nullptr)
        << "an .xml picture plays its DoAnim";
}

TEST_F(WidgetShowcase, PicturesEnterAfterTheirDelayThenLoop)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    YoltBitmap* picture = Find<YoltBitmap>("bmpEnter");
    ASSERT_NE(picture, nullptr);
    const auto& sprite = picture->GetSprite();
    YOLT::Core::Tweening::Animator* enter = picture->GetAnimations().GetEnter();
    YOLT::Core::Tweening::Animator* loop = picture->GetAnimations().GetLoop();
    // "delay = 2": hidden for two updates, playing at the third.
    for (int update = 1; update <= 2; ++update) {
        Updates(1);
        EXPECT_FALSE(sprite->IsVisible()) << "update " << update;
        EXPECT_FALSE(enter->IsPlaying()) << "update " << update;
        EXPECT_FALSE(loop->IsPlaying()) << "the loop waits for the enter animation";
    }
    Updates(1);
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_TRUE(enter->IsPlaying());
    // The enter animation fades alpha over frames 0 to 9, so its first played frame gives 1/9.
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1.0f / 9.0f) << "frame 1 of 0 ... 9 fading in";
    // Frames 2 ... 9, then the stop on its last frame.
    Updates(9);
    // Nine more updates take the enter animation to frame 9, where it stops at full alpha and
    // hands over to the loop.
    EXPECT_FALSE(enter->IsPlaying());
    EXPECT_EQ(enter->GetCurrentFrame(), 9);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1.0f);
    EXPECT_TRUE(loop->IsPlaying());
    // The loop grows the picture about its centre to 1.3 at its frame 15 and back.
    Updates(14);
    EXPECT_EQ(loop->GetCurrentFrame(), 15);
    EXPECT_NEAR(sprite->GetMatrix().At(0, 0), 1.3f, 1e-4f);
    // The expected x translation is 10 - 0.3 * 20 = 4, the shift that a 1.3 scale about the
    // picture's centre adds.
    EXPECT_NEAR(sprite->GetMatrix().At(2, 0), 10.0f - 0.3f * 20.0f, 1e-3f) << "about its centre";
    Updates(60);
    EXPECT_TRUE(loop->IsPlaying()) << "the loop never ends";
}

TEST_F(WidgetShowcase, AColourAdjustedPictureLeavesTheSharedOneAlone)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    const auto plain = Find<YoltBitmap>("bmpPlain")->GetSprite()->GetTexture();
    const auto grey = Find<YoltBitmap>("bmpGrey")->GetSprite()->GetTexture();
    const auto turned = Find<YoltBitmap>("bmpHue")->GetSprite()->GetTexture();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain, TTexture::Get("widgets/lotus.png")) << "the cached picture";
    EXPECT_NE(grey, plain);
    // The lotus's middle petal is one flat pink, (224, 112, 154), around (22, 18).
    EXPECT_EQ(PixelAt(*plain, 22, 18), 0xFFE0709Au) << "still the petal's pink";
    // The sRGB luminance weights applied to the pink give 47.64 + 80.10 + 11.11 ≈ 138.85, which is
    // truncated to 138.
    const float luminance = 0.212671f * 224 + 0.71516f * 112 + 0.072169f * 154;
    const uint32_t level = static_cast<uint32_t>(luminance);
    // The grey pixel keeps full alpha and repeats the level in red, green and blue.
    EXPECT_EQ(PixelAt(*grey, 22, 18), 0xFF000000u | level << 16 | level << 8 | level);
    // The hue-turned copy must differ at the same point while the cached plain texture stays pink.
    EXPECT_NE(PixelAt(*turned, 22, 18), PixelAt(*plain, 22, 18));
}

TEST_F(WidgetShowcase, TheStoryIsTypedOutAfterItsDelayWithItsTypingSound)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    YoltText* story = Find<YoltText>("txtStory");
    ASSERT_NE(story, nullptr);
    const auto sound = Sound("audio/sfx/sfx_typing_02.ogg", -1);
    ASSERT_NE(sound, nullptr);
    // "typewriteDelay = 10": the first character at the tenth update.
    Updates(9);
    EXPECT_EQ(story->GetShown(), 0u);
    EXPECT_EQ(story->GetSprite()->GetText(), TString(""));
    EXPECT_EQ(Playing(sound), 0);
    Updates(1);
    EXPECT_EQ(story->GetSprite()->GetText(), TString("W"));
    EXPECT_EQ(Playing(sound), 1);
    // "Welcome, <b>guest</b>...": one character an update; the tag comes whole with the
    // letter after it, and the space plays nothing.
    const char* const expected[] = {"We",      "Wel",      "Welc",      "Welco",        "Welcom",
                                    "Welcome", "Welcome,", "Welcome, ", "Welcome, <b>g"};
    // The eighth step adds a space and plays nothing; the ninth adds '<b>' together with 'g' and
    // plays.
    const bool sounds[] = {true, true, true, true, true, true, true, false, true};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The sound is stopped before each update so that Playing counts only what that update
        // started.
        sound->StopAll();
        Updates(1);
        EXPECT_EQ(story->GetSprite()->GetText(), TString(expected[i]));
        EXPECT_EQ(Playing(sound), sounds[i] ? 1 : 0) << expected[i];
    }
    // The engine steps until the shown count passes the full text length, with 200 as the step
    // bound; the sprite must then hold the whole text, tags included.
    mEngine.StepUntil(
        [story] {
            return story->GetShown() > static_cast<uint32_t>(story->GetFullText().Length());
        },
        kUpdateMs, 200);
    EXPECT_EQ(story->GetSprite()->GetText(), story->GetFullText());
}

TEST_F(WidgetShowcase, AButtonRollsOverAndOutAndRunsItsCommandsAndSounds)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    YoltButton* button = Find<YoltButton>("btnHello");
    ASSERT_NE(button, nullptr);
    const TPoint centre = Centre(*button);
    const TPoint away{centre.x, centre.y + 100};
    // "delay = 3": the button takes no input before its enter animation starts.
    Send(TEvent::kMouseMove, centre);
    EXPECT_FALSE(button->IsOver());
    Send(TEvent::kMouseMove, away);
    // That is 3 updates of delay, 1 to start the enter animation and 9 for its frames, the same
    // pattern the picture above follows.
    Updates(3 + 1 + 9);
    ASSERT_FALSE(button->GetAnimations().GetEnter()->IsPlaying());

    const int group = 1000;
    const auto over = Sound("audio/sfx/sfx_button_over.ogg", group);
    const auto press = Sound("audio/sfx/sfx_button_press.ogg", group);
    ASSERT_NE(over, nullptr);
    Send(TEvent::kMouseMove, centre);
    EXPECT_EQ(button->GetState(), YoltButton::kOver);
    EXPECT_EQ(button->GetCurrentAnimation(), button->GetRollOverAnimation());
    EXPECT_TRUE(button->GetRollOverAnimation()->IsPlaying());
    // Entering the button starts the roll-over animation and its sound at once, without waiting
    // for an update.
    EXPECT_EQ(Playing(over), 1);
    Updates(6);
    EXPECT_FALSE(button->GetRollOverAnimation()->IsPlaying());
    EXPECT_NEAR(button->GetRoot()->GetMatrix().At(0, 0), 1.1f, 1e-4f) << "grown about its centre";

    Send(TEvent::kMouseMove, away);
    EXPECT_EQ(button->GetState(), YoltButton::kUp);
    EXPECT_TRUE(button->GetRollOutAnimation()->IsPlaying());
    Updates(6);
    EXPECT_NEAR(button->GetRoot()->GetMatrix().At(0, 0), 1.0f, 1e-4f);

    // Over, press, drag out and back in, release over the button.
    Send(TEvent::kMouseMove, centre);
    Send(TEvent::kLeftDown, centre);
    EXPECT_EQ(Playing(press), 1);
    EXPECT_EQ(button->GetState(), YoltButton::kDown);
    // Dragging out while pressed reports kUp and dragging back in reports kDown, so the release
    // over the button still fires its command.
    Send(TEvent::kMouseMove, away);
    EXPECT_EQ(button->GetState(), YoltButton::kUp);
    Send(TEvent::kMouseMove, centre);
    EXPECT_EQ(button->GetState(), YoltButton::kDown);
    Send(TEvent::kLeftUp, centre);
    EXPECT_EQ(button->GetState(), YoltButton::kOver);
    // A zero-length step lets pending script work run before the globals are read.
    mEngine.Step(0);
    // The log lists each script callback in order: over and out from the first visit, then over,
    // press, dragout and dragover, and finally the release command, hello.
    EXPECT_EQ(Global("gWidgetLog"), "over out over press dragout dragover hello ");
    EXPECT_EQ(Global("gLastMessage.name"), "btnHello");
    EXPECT_EQ(Global("gLastMessage.type"), "3") << "the button's press message";
    // Playing counts both roll-over playbacks, since the first was never stopped.
    EXPECT_EQ(Playing(over), 2) << "two roll-overs";
}

TEST_F(WidgetShowcase, ADisabledButtonOnlyPlaysItsSoundAndTellsTheDialog)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    YoltButton* button = Find<YoltButton>("btnClosed");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetState(), YoltButton::kDisabled);
    // A disabled button shows the shared disabled texture.
    EXPECT_EQ(button->GetStateSprite()->GetTexture(),
              TTexture::Get("common/gui/button_disabled.png"));
    const auto sound = Sound("audio/sfx/sfx_button_over.ogg", 1000);
    Send(TEvent::kMouseMove, Centre(*button));
    EXPECT_TRUE(button->IsOver());
    EXPECT_EQ(button->GetState(), YoltButton::kDisabled);
    EXPECT_EQ(Playing(sound), 0) << "no roll-over";
    // Pressing a disabled button plays its sound once and sends the dialog a message of type 1000,
    // but no command runs.
    Send(TEvent::kLeftDown, Centre(*button));
    EXPECT_EQ(Playing(sound), 1) << "the disabled sound";
    mEngine.Step(0);
    EXPECT_EQ(Global("gLastMessage.type"), "1000");
    EXPECT_EQ(Global("gLastMessage.name"), "btnClosed");
    Send(TEvent::kLeftUp, Centre(*button));
    mEngine.Step(0);
    EXPECT_EQ(button->GetState(), YoltButton::kDisabled);
    EXPECT_EQ(Global("gWidgetLog"), "") << "no command ran";
}

TEST_F(WidgetShowcase, TypingANameShowsOkWhichClosesTheWindow)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    auto* entry = Find<TCustomTextEdit>("name");
    YoltButton* ok = Find<YoltButton>("btnOk");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(entry->GetText(), TString("Your name"));
    // The ok button starts hidden because the script hides it until a name is typed.
    EXPECT_EQ(ok->GetFlags() & TWindow::kShown, 0u) << "hidden by the script until a name";

    // The character reaches the entry through the window manager; the initial text is cleared and
    // ok is shown at once.
    Type('M');
    EXPECT_EQ(entry->GetText(), TString("M")) << "the initial text went";
    EXPECT_NE(ok->GetFlags() & TWindow::kShown, 0u);
    EXPECT_GE(entry->GetLastSoundNumber(), 1);
    Type(TKeyCode::kBackspace);
    EXPECT_EQ(entry->GetText(), TString(""));
    EXPECT_EQ(ok->GetFlags() & TWindow::kShown, 0u);
    for (char c : std::string("Mia"))
        Type(c);
    EXPECT_EQ(entry->GetText(), TString("Mia"));
    EXPECT_NE(ok->GetFlags() & TWindow::kShown, 0u);

    Updates(1);
    const TPoint centre = Centre(*ok);
    Send(TEvent::kMouseMove, centre);
    Send(TEvent::kLeftDown, centre);
    Send(TEvent::kLeftUp, centre);
    EXPECT_EQ(Global("gWidgetLog"), "ok ");
    // Clicking ok closes the window; stepping until the engine quits lets the script's flow finish
    // and set gWidgetResult.
    EXPECT_TRUE(mEngine.StepUntil([this] { return mEngine.HasQuit(); }))
        << "the window closed and the flow ended";
    EXPECT_EQ(Global("gWidgetResult"), "closed");
    // Only one modal window remains once the showcase has closed.
    EXPECT_EQ(mEngine.Windows().GetModalStack().size(), 1u);
}

// Records the minigame a story leads into, as the level selector keeps it.
class MinigameRecord final : public YOLT::Core::PendingMinigameTarget
{
public:
    // The name is kept as a std::string so the test can compare it against literals; "(none)"
    // means nothing was set.
    void SetPendingMinigame(const TString& name) override { minigame = name.CStr(); }
    std::string minigame = "(none)";
};

// The showcase with a story window and a level's story script of the test's own.
class WidgetShowcaseWithStory : public WidgetShowcase
{
protected:
    void SetUp() override
    {
        // The files are written before the base SetUp starts the engine, so the showcase and the
        // story action can load them.
        mEngine.WriteContent("scripts/windows/wndstoryactivity.lua",
                             "MakeDialog { YoltText { name = 'txtPage', label = '#A page' } }");
        mEngine.WriteContent("scripts/story.lua", "gStoryPage = 'dawn at the spa'");
        WidgetShowcase::SetUp();
    }
};

TEST_F(WidgetShowcaseWithStory, ALevelButtonsStoryCommandOpensTheStoryAndHandsOnItsMinigame)
{
    ASSERT_NE(OpenShowcase(), nullptr) << mEngine.Log();
    // Creates the game singleton whose user data the action reads; it is destroyed at the end of
    // the test.
    YOLT::Core::BaseGame& game = YOLT::Core::BaseGame::Create();
    // New level 3 is set here, and after the action runs it must be back to 0.
    game.GetUserData().SetNewLevel(3);
    MinigameRecord selector;
    auto action = std::make_unique<YOLT::Core::LevelButtonOverrideAction>("scripts/story.lua");
    action->SetTarget(&selector);
    action->SetMinigame("mixer");
    YoltButton* button = Find<YoltButton>("btnHello");
    ASSERT_NE(button, nullptr);
    // The story action replaces the button's release command.
    button->SetAction(std::move(action), YoltButton::kReleaseCommand);
    EXPECT_FALSE(button->FireCommand(YoltButton::kReleaseCommand));
    EXPECT_EQ(mEngine.Windows().GetModalStack().size(), 3u) << "the story window opened";
    EXPECT_NE(Find<YoltText>("txtPage"), nullptr);
    EXPECT_EQ(Global("gStoryPage"), "dawn at the spa");
    // The action hands its minigame name to the target set on it.
    EXPECT_EQ(selector.minigame, "mixer");
    EXPECT_EQ(game.GetUserData().GetNewLevel(), 0);
    YOLT::Core::BaseGame::Destroy();
}

} // namespace
