/*
 * Checks how TAnimatedSprite plays the Lua scripts of animated textures: frame timing under the
 * default script and the library calls, fades, waits, pauses that reach children to a depth, and
 * dying. It also checks the sprite's own frame, bounds and drawing. Each test writes a 64 x 16
 * sheet, plus XML strips describing it, into the image folder, loads a strip as a TAnimatedTexture
 * and wraps it in a sprite. Time moves only through Step, which advances the manual time source
 * and runs the due animation tasks, so every frame trace is a sum of steps. TearDown runs the
 * tasks once more so sprites the test released are deleted.
 */
#include "engine/graphics/sprite/TAnimatedSprite.h"

#include "engine/foundation/core/TClock.h"
#include "engine/foundation/core/TTaskList.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimationStatePool.h"
#include "engine/platform/TTimeSource.h"
#include "engine/script/TScript.h"
#include "tests/support/AnimationTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class TAnimatedSpriteTest : public EngineStateTest
{
protected:
    void SetUp() override { PutSheet(mFolder, "fx/sheet.png", 64, 16); }
    // Whatever the test let go of is deleted now.
    void TearDown() override { TGraphicsHost::Get().GetAnimationTasks().RunAll(kPassEveryTurn); }

    // An animation of count 8 x 8 frames side by side on the sheet, registration (2, 3),
    // with script (none: the default script).
    std::shared_ptr<TAnimatedTexture> Animation(const std::string& name, int count,
                                                const std::string& script = "")
    {
        // An empty script leaves out the script element, so the texture plays its default script,
        // whose DoAnim the tests call.
        const std::string extra = script.empty() ? "" : "<script luascript=\"" + script + "\"/>";
        // Frames are 8 x 8 with registration (2, 3), and frame n starts at x 8 n on the sheet.
        mFolder.Put("fx/" + name + ".xml", StripXml("sheet.png", count, 8, 8, 2, 3, extra));
        std::shared_ptr<TAnimatedTexture> texture =
            TAnimatedTexture::Get(("user:fx/" + name).c_str());
        EXPECT_NE(texture, nullptr);
        return texture;
    }
    std::shared_ptr<TAnimatedSprite> SpriteOf(const std::shared_ptr<TTexture>& texture)
    {
        std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
        sprite->SetTexture(texture);
        return sprite;
    }
    // Lets ms pass and runs the tasks that are due.
    void Step(int ms)
    {
        mTime.Advance(static_cast<uint32_t>(ms));
        // The time moves before the tasks run, so a wait that ends exactly at the new time resumes
        // within this step.
        TGraphicsHost::Get().GetAnimationTasks().RunAll(kPassEveryTurn);
    }
    // The frame shown after each of the steps.
    std::vector<int> Frames(TAnimatedSprite& sprite, const std::vector<int>& steps)
    {
        std::vector<int> frames;
        for (int ms : steps) {
            Step(ms);
            // Read after each step, so the vector lists the frame showing at each running total of
            // time.
            frames.push_back(sprite.GetCurrentFrame());
        }
        return frames;
    }
    static double Global(TAnimatedSprite& sprite, const char* name)
    {
        // Only valid while the sprite has a script state, that is after Play and before die().
        return sprite.GetScriptState()->GetGlobalNumber(name);
    }

    TManualTimeSource mTime{1000};
    TImageFolder mFolder;
};

using TInts = std::vector<int>;

TEST_F(TAnimatedSpriteTest, TheDefaultScriptShowsEachFrameSixtyMillisecondsApart)
{
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(Animation("three", 3));
    EXPECT_STREQ(sprite->GetClassName(), "TAnimatedSprite");
    EXPECT_EQ(SpriteCast<TAnimatedSprite>(std::shared_ptr<TSprite>(sprite)), sprite);
    EXPECT_EQ(SpriteCast<TAnimatedSprite>(TSprite::Create()), nullptr);
    // Set before Play to show that Play starts again from frame 0.
    sprite->SetCurrentFrame(2);
    EXPECT_EQ(sprite->GetScriptState(), nullptr) << "no script before the first Play";
    sprite->Play("DoAnim");
    EXPECT_EQ(sprite->GetCurrentFrame(), 0) << "frame 0 at once";
    EXPECT_TRUE(sprite->IsPlaying(0));
    // Running totals 59, 60, 119, 120 and 179 ms. Each frame lasts 60 ms, so frame 1 starts at 60
    // and frame 2 at 120.
    EXPECT_EQ(Frames(*sprite, {59, 1, 59, 1, 59}), TInts({0, 1, 1, 2, 2}));
    EXPECT_TRUE(sprite->IsPlaying(0));
    Step(1);
    EXPECT_FALSE(sprite->IsPlaying(0)) << "finished after 180 ms";
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    // An empty log means loading and playing wrote no warnings.
    EXPECT_EQ(mFolder.LogLines(), std::vector<std::string>());
}

TEST_F(TAnimatedSpriteTest, TheLibraryTimesFramesLoopsAndPauses)
{
    // Frame numbers in the script's lists count from 1, while SetCurrentFrame counts from 0: {2,
    // 3} shows frames 1 and 2, and frames{1} shows 0.
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(Animation(
        "lib", 4,
        "function Go() loop(2, {2, 3}) pause(100) SetCurrentFrame(3) showFrame() delay(30) "
        "frames{1} end"));
    sprite->Play("Go");
    // 16 ms per frame by default; pause(100) waits 100 ms; showFrame waits a frame.
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    // Running totals 16, 32, 48, 64, 163, 164, 180 and 209. The loop shows 1, 2, 1, 2 up to 48 and
    // the pause holds 2 until 163. SetCurrentFrame(3) shows at 164, and showFrame waits 16, so
    // frames{1} shows 0 at 180. That frame lasts the 30 ms set by delay(30), ending at 210.
    EXPECT_EQ(Frames(*sprite, {16, 16, 16, 16, 99, 1, 16, 29}), TInts({2, 1, 2, 2, 2, 3, 0, 0}));
    EXPECT_TRUE(sprite->IsPlaying(0));
    Step(1);
    EXPECT_FALSE(sprite->IsPlaying(0));
}

TEST_F(TAnimatedSpriteTest, FadesStepOncePerShownFrame)
{
    std::shared_ptr<TAnimatedSprite> sprite =
        SpriteOf(Animation("fade", 2,
                           "function Out() fadeout(4) frames{1,2,1,2,1,2} end "
                           "function In() setAlpha(0.5) fadein(2) frames{1,1,1} end"));
    // fadeout(4) takes 1 / 4 = 0.25 per shown frame, and the first frame shows at once. So alpha
    // is 0.75 before any time passes and stays at 0 for the last two of the six frames.
    sprite->Play("Out");
    std::vector<float> alphas{sprite->GetAlpha()};
    for (int i = 0; i < 5; ++i) {
        Step(16);
        alphas.push_back(sprite->GetAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Global(*sprite, "alphadelta"), 0.0);
    EXPECT_EQ(Global(*sprite, "count"), 6.0) << "the library keeps the list's length";
    // setAlpha(0.5) then fadein(2) steps (1 - 0.5) / 2 = 0.25 per frame: 0.75 at once, 1.0 after
    // 16 ms, and no higher after that.
    sprite->Play("In");
    alphas = {sprite->GetAlpha()};
    for (int i = 0; i < 2; ++i) {
        Step(16);
        alphas.push_back(sprite->GetAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 1.0f, 1.0f}));
}

TEST_F(TAnimatedSpriteTest, AWaitWithoutTimeHoldsUntilResumed)
{
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(
        Animation("hold", 4,
                  "function Hold() SetCurrentFrame(1) WaitLuaNextFrame() SetCurrentFrame(2) end "
                  "function Halt() SetCurrentFrame(0) halt() showFrame() SetCurrentFrame(3) end"));
    sprite->Play("Hold");
    // With no time given, the wait does not end on its own: 5000 ms pass and frame 1 stays.
    Step(5000);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    EXPECT_TRUE(sprite->IsPlaying(0)) << "waiting counts as playing";
    // Unpausing at depth 0 resumes the held wait. The next step runs the rest of Hold, which ends
    // the coroutine.
    sprite->Pause(false, 0);
    Step(1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    EXPECT_FALSE(sprite->IsPlaying(0));

    // halt() only stops the task: the next wait with a time starts it again.
    sprite->Play("Halt");
    // showFrame() after halt() waits one 16 ms frame, so frame 0 holds at 15 ms and frame 3 shows
    // at 16.
    Step(15);
    EXPECT_EQ(sprite->GetCurrentFrame(), 0);
    Step(1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 3);
}

TEST_F(TAnimatedSpriteTest, PauseAndIsPlayingReachAnimatedChildrenToADepth)
{
    // Parent and child share one texture but each keeps its own frame.
    std::shared_ptr<TAnimatedTexture> texture = Animation("run", 4);
    std::shared_ptr<TAnimatedSprite> parent = SpriteOf(texture);
    std::shared_ptr<TAnimatedSprite> child = SpriteOf(texture);
    parent->AddChild(TSprite::Create()); // not animated: skipped
    parent->AddChild(child);
    parent->Play("DoAnim");
    child->Play("DoAnim");
    parent->Pause(true, 0);
    Step(60);
    EXPECT_EQ(parent->GetCurrentFrame(), 0);
    EXPECT_EQ(child->GetCurrentFrame(), 1) << "depth 0 leaves the children";
    // Depth 1 reaches the direct children too, so the child stays on frame 1 through another 60
    // ms.
    parent->Pause(true, 1);
    Step(60);
    EXPECT_EQ(child->GetCurrentFrame(), 1);
    // Depth -1 reaches every depth. Both waits ran out while paused, the parent's at 60 ms and the
    // child's at 120, so at 121 each moves on a frame.
    parent->Pause(false, -1);
    Step(1);
    EXPECT_EQ(parent->GetCurrentFrame(), 1);
    EXPECT_EQ(child->GetCurrentFrame(), 2);

    // Stops only the parent's own coroutine, so depths 1 and -1 still see the playing child.
    parent->StopAnimation();
    EXPECT_FALSE(parent->IsPlaying(0));
    EXPECT_TRUE(parent->IsPlaying(1)) << "the child still plays";
    EXPECT_TRUE(parent->IsPlaying(-1));
    parent->Pause(true, -1); // nothing without a coroutine of its own
    // The child is not held: frame 3 shows at 181 ms, and it finishes 60 ms after that, at 241.
    Step(60);
    EXPECT_EQ(child->GetCurrentFrame(), 3);
    Step(60);
    EXPECT_FALSE(parent->IsPlaying(-1));
}

TEST_F(TAnimatedSpriteTest, FramesOutsideTheTextureAreTheSpritesOwn)
{
    std::shared_ptr<TAnimatedTexture> texture = Animation("frames", 3);
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(texture);
    // Within the texture's three frames, the sprite also sets the texture's current frame.
    sprite->SetCurrentFrame(1);
    EXPECT_EQ(texture->GetCurrentFrame(), 1);
    sprite->SetCurrentFrame(-2);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1) << "ignored";
    sprite->SetCurrentFrame(3);
    EXPECT_EQ(sprite->GetCurrentFrame(), 3) << "stored";
    EXPECT_EQ(texture->GetCurrentFrame(), 1) << "the texture keeps its frame";

    TTestDisplay display(32, 32);
    display.renderer->Begin2d();
    // Drawing hands the sprite's frame to the shared texture, -1 included, and frame -1 draws
    // nothing at (10, 10).
    sprite->SetCurrentFrame(-1);
    sprite->Draw(DrawState(TVec2(10, 10)));
    EXPECT_EQ(texture->GetCurrentFrame(), -1);
    display.renderer->End2d();
    EXPECT_EQ(display.BackBuffer().At(10, 10), 0u) << "frame -1 hides the picture";
}

TEST_F(TAnimatedSpriteTest, SpritesSharingATextureDrawTheirOwnFrames)
{
    std::shared_ptr<TAnimatedTexture> texture = Animation("shared", 4);
    std::shared_ptr<TSprite> root = TSprite::Create();
    std::shared_ptr<TAnimatedSprite> first = SpriteOf(texture);
    std::shared_ptr<TAnimatedSprite> second = SpriteOf(texture);
    first->SetPosition(TVec2(10, 10));
    second->SetPosition(TVec2(30, 10));
    first->SetCurrentFrame(0);
    second->SetCurrentFrame(2);
    root->AddChild(first);
    root->AddChild(second);
    TTestDisplay display(48, 24);
    display.renderer->Begin2d();
    // Point filtering keeps each texel unblended, so back-buffer pixels equal sheet pixels.
    display.renderer->SetFilter(TFilter::Point);
    root->Draw(DrawState());
    display.renderer->End2d();
    // Registration (2, 3): texel (fx + 2, 3) of each frame lands on the position.
    EXPECT_EQ(display.BackBuffer().At(10, 10), SheetPixel(2, 3));
    // Frame 2 starts at x 2 x 8 = 16 on the sheet.
    EXPECT_EQ(display.BackBuffer().At(30, 10), SheetPixel(16 + 2, 3));
    // (8, 7) is the position less the registration (2, 3), which is texel (0, 0) of frame 0.
    EXPECT_EQ(display.BackBuffer().At(8, 7), SheetPixel(0, 0));
    // (35, 14) is 5 right and 4 down of the second position: texel (16 + 2 + 5, 3 + 4).
    EXPECT_EQ(display.BackBuffer().At(35, 14), SheetPixel(16 + 7, 7));
}

TEST_F(TAnimatedSpriteTest, BoundsCentreOnTheRegistrationPointOfTheSpritesFrame)
{
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(Animation("bounds", 2));
    sprite->SetPosition(TVec2(20, 20));
    struct TCase
    {
        const char* name;
        int flags;
        int frame;
        TRect box;
    } cases[] = {
        {"plain", 0, 0, TRect(18, 17, 26, 25)},
        {"mirrored", DrawState::kMirrorX | DrawState::kMirrorY, 1, TRect(14, 15, 22, 23)},
        {"no frame: an empty box at the position", 0, -1, TRect(20, 20, 20, 20)},
    };
    // Plain, the registration (2, 3) sits on the position (20, 20), so the 8 x 8 box starts at
    // (18, 17). Mirrored both ways, the registration counts from the far edges: 20 - (8 - 2) = 14
    // and 20 - (8 - 3) = 15.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetFlags(c.flags);
        sprite->SetCurrentFrame(c.frame);
        TRect box;
        sprite->GetBounds(box, DrawState());
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_EQ(sprite->GetFlags(), c.flags) << "the origin flag is the call's only";
    }
}

TEST_F(TAnimatedSpriteTest, PlainTexturesAndMissingFunctionsPlayNothing)
{
    // A texture that is not animated gives Play nothing to run, and no script state is made.
    std::shared_ptr<TAnimatedSprite> plain = SpriteOf(TTexture::Create(4, 4, true));
    plain->Play("DoAnim");
    EXPECT_EQ(plain->GetScriptState(), nullptr);
    EXPECT_FALSE(plain->IsPlaying(-1));

    std::shared_ptr<TAnimatedSprite> sprite =
        SpriteOf(Animation("broken", 2, "function Broken() SetCurrentFrame(1) error('bad') end"));
    // An unknown function name is logged once, formatted into kNotAFunctionLog.
    sprite->Play("Missing");
    EXPECT_EQ(
        mFolder.CountLogLines(TString::Printf(TAnimatedSprite::kNotAFunctionLog, "Missing").CStr()),
        1);
    sprite->Play("Broken");
    // The script ran up to error('bad'), so its frame change stays after the error.
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    EXPECT_EQ(mFolder.CountLogLines("lua_resume error: "), 1); // Broken's error
    EXPECT_FALSE(sprite->IsPlaying(0));
}

TEST_F(TAnimatedSpriteTest, RandomNumbersStayInTheirRange)
{
    std::shared_ptr<TAnimatedSprite> sprite =
        SpriteOf(Animation("dice", 1,
                           "function Roll() same = random(3, 3) backwards = Random(7, 2) "
                           "wide = Random(-5, 5) end"));
    std::set<int> seen;
    // Random(3, 7) never returns 7. The chance that 400 draws miss one of the four values 3 to 6
    // is negligible.
    for (int i = 0; i < 400; ++i)
        seen.insert(sprite->Random(3, 7));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // In the script, random(3, 3) gives 3, Random(7, 2) with its bounds reversed gives 7, and
    // Random(-5, 5) stays in [-5, 5).
    sprite->Play("Roll");
    EXPECT_EQ(Global(*sprite, "same"), 3.0);
    EXPECT_EQ(Global(*sprite, "backwards"), 7.0);
    EXPECT_GE(Global(*sprite, "wide"), -5.0);
    EXPECT_LT(Global(*sprite, "wide"), 5.0);
}

TEST_F(TAnimatedSpriteTest, DieDropsTheStateAndPlayBuildsAFreshOne)
{
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(
        Animation("die", 3,
                  "function Count() calls = (calls or 0) + 1 WaitLuaNextFrame(10) end "
                  "function Kill() SetCurrentFrame(1) die() die() SetCurrentFrame(2) end"));
    sprite->Play("Count");
    // A second Play reuses the script state, so the global count reaches 2.
    sprite->Play("Count");
    EXPECT_EQ(Global(*sprite, "calls"), 2.0);
    // die() drops the state at once, but the running coroutine goes on to SetCurrentFrame(2). The
    // second die() changes nothing.
    sprite->Play("Kill");
    EXPECT_EQ(sprite->GetScriptState(), nullptr);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2) << "the coroutine ran on after dying";
    EXPECT_FALSE(sprite->IsPlaying(0));
    Step(10);
    sprite->Play("Count");
    ASSERT_NE(sprite->GetScriptState(), nullptr);
    EXPECT_EQ(Global(*sprite, "calls"), 1.0) << "globals start afresh";
    // Die() from C++ may also be called twice, and the state stays null.
    sprite->Die();
    sprite->Die();
    EXPECT_EQ(sprite->GetScriptState(), nullptr);
}

TEST_F(TAnimatedSpriteTest, ASpriteMayDieWhileItsCoroutineRuns)
{
    std::shared_ptr<TAnimatedTexture> texture =
        Animation("leave", 2,
                  "function Leave() WaitLuaNextFrame(10) RemoveSprite() SetCurrentFrame(1) end "
                  "function Stay() frames{1,2,1,2} end");
    std::shared_ptr<TSprite> parent = TSprite::Create();
    std::weak_ptr<TAnimatedSprite> leaving;
    {
        // This local shared_ptr is released at the closing brace, leaving the parent as the only
        // owner.
        std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(texture);
        parent->AddChild(sprite);
        sprite->Play("Leave");
        leaving = sprite;
    }
    Step(10); // the coroutine takes the sprite out of its parent, its last holder
    EXPECT_TRUE(leaving.expired());
    EXPECT_TRUE(parent->GetChildren().empty());
    // The coroutine goes on after RemoveSprite. Its SetCurrentFrame finds the sprite gone and logs
    // once.
    EXPECT_EQ(mFolder.CountLogLines("SetCurrentFrame: its object no longer exists"), 1);

    // A sprite destroyed while its coroutine waits.
    std::shared_ptr<TAnimatedSprite> waiting = SpriteOf(texture);
    waiting->Play("Stay");
    // Reset while the Stay coroutine waits between frames, so the following steps run its task
    // with no sprite left.
    waiting.reset();
    Step(100);
    TTaskList& tasks = TGraphicsHost::Get().GetAnimationTasks();
    // Runs the due tasks once more without moving time.
    Step(0);
    // Only the pool of ready states stays.
    if (TAnimationStatePool* pool = TAnimationStatePool::Find())
        tasks.RemoveTask(pool);
    EXPECT_TRUE(tasks.IsEmpty()) << "every script has been deleted";
}

TEST_F(TAnimatedSpriteTest, GlobalsACoroutineGaveItselfOutliveIt)
{
    std::shared_ptr<TAnimatedSprite> sprite =
        SpriteOf(Animation("env", 1,
                           "function Swap() local env = {} for k, v in pairs(_G) do env[k] = v end "
                           "env._G = env env.marker = 7 setfenv(0, env) WaitLuaNextFrame(10) end"));
    // setfenv(0, env) gives the running coroutine its own globals table. So marker is not in the
    // script state's globals and reads 0 while the coroutine waits.
    sprite->Play("Swap");
    EXPECT_EQ(Global(*sprite, "marker"), 0.0) << "the coroutine's own globals";
    sprite->StopAnimation();
    EXPECT_EQ(Global(*sprite, "marker"), 7.0) << "handed to the script when it stops";
}

TEST_F(TAnimatedSpriteTest, TheAnimationFollowsTheSpritesClock)
{
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(Animation("clocked", 3));
    // The sprite's clock decides how much of each step counts: while it is paused, 500 ms pass and
    // frame 0 holds.
    TClock clock;
    clock.Start();
    sprite->SetClock(&clock);
    sprite->Play("DoAnim");
    clock.Pause();
    Step(500);
    EXPECT_EQ(sprite->GetCurrentFrame(), 0) << "a paused clock holds the animation";
    clock.Start();
    Step(60);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    // With no clock, the animation follows the time source again.
    sprite->SetClock(nullptr);
    Step(60);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
}

TEST_F(TAnimatedSpriteTest, RunPlaysAnotherAnimationInTheSameCoroutine)
{
    // Writes other.xml, which Go's run{} loads by name. The returned texture is not kept.
    Animation("other", 4, "function Other() SetCurrentFrame(3) WaitLuaNextFrame(5) end");
    std::shared_ptr<TAnimatedTexture> texture =
        Animation("caller", 2,
                  "function Go() run{'user:fx/other', anim = 'Other'} SetCurrentFrame(1) end "
                  "function Bad() loaded = Load('user:fx/absent', '', '') end");
    std::shared_ptr<TAnimatedSprite> sprite = SpriteOf(texture);
    // run{} switches the sprite's animation to other and plays Other in the same coroutine. Frame
    // 3 shows at once, and after Other's 5 ms wait, Go goes on to frame 1.
    sprite->Play("Go");
    EXPECT_EQ(sprite->GetCurrentFrame(), 3);
    ASSERT_NE(sprite->GetAnimation(), nullptr);
    EXPECT_EQ(sprite->GetAnimation()->GetAnimation().fileName, TString("user:fx/other"));
    EXPECT_EQ(sprite->GetAnimation()->GetCurrentFrame(), 3);
    EXPECT_EQ(sprite->GetTexture(), texture) << "the drawn texture stays";
    Step(5);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);

    // Loading a file that does not exist leaves loaded at 0 and the sprite with no animation.
    sprite->Play("Bad");
    EXPECT_EQ(sprite->GetScriptState()->GetGlobalNumber("loaded"), 0.0);
    EXPECT_EQ(sprite->GetAnimation(), nullptr);
}

} // namespace
