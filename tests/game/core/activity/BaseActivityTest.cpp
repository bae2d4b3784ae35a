// The activity base on the in-process engine: the pause key, entities kept in depth
// order and removed at the next update with their telegrams and their animations' scripts, the
// countdown on the modal window's clock with and without a sand clock, the side panels of a fitted
// screen and the Lua "SetClock" ending with its activity.

#include "game/core/activity/BaseActivity.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/script/TScript.h"
#include "game/core/activity/SandClock.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/entity/DraggableEntity.h"
#include "tests/game/core/activity/ActivityTestSupport.h"
#include "tests/support/AnimationTestSupport.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::Names;
using YOLT::Core::Testing::TestActivity;

// A test activity whose duration the test sets.
class TimedActivity : public TestActivity
{
public:
    // Sets the countdown length in whole seconds. The sand clock's duration in milliseconds
    // follows from it, so 30 s gives 30000.
    explicit TimedActivity(int32_t seconds) { SetDuration(seconds); }
};

// Entities that note their names, in the order they are drawn, while their picture shows.
std::vector<std::string> gDrawn;

// Wraps any entity type that is built from a sprite, so each draw appends its name to the global
// gDrawn. Tests clear gDrawn before every Draw because the vector is shared across tests.
template <class Base> class Noting final : public Base
{
public:
    // The name set here is what Draw records and what the expected order vectors compare against.
    explicit Noting(const char* name) : Base(TSprite::Create(0)) { this->SetName(name); }
    void Draw(DrawState parent) override
    {
        // A hidden sprite leaves no entry. This is how the dragged entity, hidden while its layer
        // draws, drops out of its own place and shows up only after the room.
        if (this->GetSprite()->IsVisible())
            gDrawn.emplace_back(this->GetName().CStr());
        Base::Draw(parent);
    }
};

// The helpers hand back references to activities that the manager owns. Those references are
// usable only until the activity is popped.
class BaseActivityOnEngine : public ActivityScene
{
protected:
    // Takes the reference before ownership moves into the manager, because the unique_ptr is empty
    // after the move.
    TestActivity& Push(std::unique_ptr<TestActivity> activity)
    {
        TestActivity& pushed = *activity;
        Manager().PushActivity(std::move(activity));
        return pushed;
    }
    // The depth goes through SetZLayer, which is what AddEntity orders the main layer by.
    static std::unique_ptr<Entity> MakeEntity(const char* name, int32_t depth)
    {
        auto entity = std::make_unique<Entity>(TSprite::Create(0));
        entity->SetName(name);
        entity->SetZLayer(depth);
        return entity;
    }
};

TEST_F(BaseActivityOnEngine, ThePauseKeyOpensThePauseWindowOtherKeysPassOn)
{
    TestActivity& activity = Push(std::make_unique<TestActivity>());
    // Every listed key must come back unconsumed from the game and leave no dialog open. The key
    // is streamed so that a failure names it.
    for (int key : {13, 32, 26, 28, 80}) {
        EXPECT_FALSE(BaseGame::Instance()->OnKeyDown(key, 0)) << key;
        EXPECT_EQ(TopDialog(), "") << key;
    }
    // Escape goes straight to the activity here; true means the activity consumed it.
    EXPECT_TRUE(activity.OnKeyDown(27 /* Escape */, 0));
    EXPECT_EQ(TopDialog(), "wndpause");
}

// The background first, then the main layer in its order with the entity being dragged
// last of it, over everything in the room, then the top layer.
TEST_F(BaseActivityOnEngine, TheLayersDrawBackToFrontWithTheDraggedEntityLastOfTheRoom)
{
    // The entities are added out of layer order: top first, background last. The first Draw shows
    // that layers draw background, main, top, while the main layer keeps insertion order.
    TestActivity& activity = Push(std::make_unique<TestActivity>());
    activity.GetTopLayer().AddChild(std::make_unique<Noting<Entity>>("top"));
    activity.GetMainLayer().AddChild(std::make_unique<Noting<Entity>>("room1"));
    auto* dragged = static_cast<DraggableEntity*>(
        activity.GetMainLayer().AddChild(std::make_unique<Noting<DraggableEntity>>("dragged")));
    activity.GetMainLayer().AddChild(std::make_unique<Noting<Entity>>("room2"));
    activity.GetBackgroundLayer().AddChild(std::make_unique<Noting<Entity>>("background"));

    gDrawn.clear();
    activity.Draw();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"background", "room1", "dragged", "room2", "top"}));

    // BeginDrag registers the entity in a static slot. ClearDragged at the end empties that slot
    // so later tests do not inherit it.
    dragged->BeginDrag(TVec2(0.0f, 0.0f));
    ASSERT_EQ(DraggableEntity::GetDragged(), dragged);
    gDrawn.clear();
    activity.Draw();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"background", "room1", "room2", "dragged", "top"}));
    EXPECT_TRUE(dragged->GetSprite()->IsVisible()) << "shown again after the room";
    DraggableEntity::ClearDragged();
}

TEST_F(BaseActivityOnEngine, EntitiesGoInByDepthAfterTheirEquals)
{
    // The fixture's activity starts with z1, z3 and z5 in its main layer.
    TestActivity& activity = Push(std::make_unique<TestActivity>());
    ASSERT_EQ(Names(activity.GetMainLayer()), (std::vector<std::string>{"z1", "z3", "z5"}));
    // second3 has the same depth as z3 and lands after it, so equals keep their arrival order.
    activity.AddEntity(MakeEntity("second3", 3));
    activity.AddEntity(MakeEntity("first", 0));
    activity.AddEntity(MakeEntity("last", 9));
    EXPECT_EQ(Names(activity.GetMainLayer()),
              (std::vector<std::string>{"first", "z1", "z3", "second3", "z5", "last"}));

    // A child out of order settles one place per step.
    activity.GetMainLayer().AddChild(MakeEntity("late0", 0));
    // late0 (depth 0) was appended after "last" without sorting, and one step moves it a single
    // place, past "last". SortMainLayerByDepth then finishes the job, placing it after "first",
    // its equal.
    activity.SortMainLayerStep();
    EXPECT_EQ(Names(activity.GetMainLayer()),
              (std::vector<std::string>{"first", "z1", "z3", "second3", "z5", "late0", "last"}));
    activity.SortMainLayerByDepth();
    EXPECT_EQ(Names(activity.GetMainLayer()),
              (std::vector<std::string>{"first", "late0", "z1", "z3", "second3", "z5", "last"}));
}

TEST_F(BaseActivityOnEngine, ARemovedEntityLeavesAtTheNextUpdateWithItsTelegrams)
{
    TestActivity& activity = Push(std::make_unique<TestActivity>());
    // Indices 1 and 2 are z3 and z5 in the starting order z1, z3, z5.
    Entity* z3 = activity.GetMainLayer().GetChild(1);
    Entity* z5 = activity.GetMainLayer().GetChild(2);
    MessageDispatcher& dispatcher = activity.GetDispatcher();
    // Three telegrams are queued: z3 as sender, z3 as receiver, and one between z5 and itself.
    // Removing z3 drops the two that name it, leaving a count of 1.
    dispatcher.DispatchMsg(1000, z3, z5, 1); // from it
    dispatcher.DispatchMsg(1000, z5, z3, 2); // to it
    dispatcher.DispatchMsg(1000, z5, z5, 3); // neither
    // Removing the same entity a second time changes nothing: the queue still holds one telegram
    // and Update detaches z3 only once.
    activity.RemoveEntity(z3);
    activity.RemoveEntity(z3); // ignored
    EXPECT_EQ(dispatcher.GetQueuedCount(), 1u);
    // Detaching is deferred to the next Update, so the current frame can still draw the entity.
    EXPECT_EQ(z3->GetParent(), &activity.GetMainLayer()) << "still there for this frame's drawing";
    activity.Update();
    EXPECT_EQ(Names(activity.GetMainLayer()), (std::vector<std::string>{"z1", "z5"}));
    EXPECT_FALSE(activity.OnMouseDown(TPoint{0, 0}));
    // Popping deletes the activity; z3 was already detached, so it is not deleted a second time.
    Manager().PopActivity(); // deletes it once
}

// As a removed entity is detached, the animated sprites of its tree (its own, its
// children's and their sprites' children) drop their scripts; an entity in the room keeps
// its own.
TEST_F(BaseActivityOnEngine, ARemovedEntityLetsGoOfItsAnimationScriptsAsItIsDetached)
{
    // The animation in the user data folder, which the engine writes.
    const std::vector<uint32_t> sheet(size_t{16} * 8, 0xff808080u);
    // A 16 x 8 image whose pitch is 16 * 4 bytes, four bytes per pixel, written into the user data
    // folder.
    ASSERT_TRUE(WritePngImage("user:fx/sheet.png", sheet.data(), 16, 8, 16 * 4));
    // The XML goes next to the sheet so that "user:fx/strip" resolves to both files.
    std::ofstream(mEngine.Platform().GetData().GetUserFolder().CStr() +
                  std::string("/fx/strip.xml"))
        << StripXml("sheet.png", 2, 8, 8);
    const std::shared_ptr<TAnimatedTexture> animation = TAnimatedTexture::Get("user:fx/strip");
    ASSERT_NE(animation, nullptr);
    std::vector<std::shared_ptr<TAnimatedSprite>> sprites;
    // Each call creates a playing sprite and records it. Indices 0 to 2 therefore belong to the
    // removed tree (its own sprite, the child entity's sprite, and the child sprite's child), and
    // index 3 belongs to the kept entity.
    auto playing = [&] {
        std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
        sprite->SetTexture(animation);
        sprite->Play("");
        sprites.push_back(sprite);
        return sprite;
    };

    TestActivity& activity = Push(std::make_unique<TestActivity>());
    auto removed = std::make_unique<Entity>(playing());
    auto child = std::make_unique<Entity>(playing());
    child->GetSprite()->AddChild(playing());
    removed->AddChild(std::move(child));
    Entity* gone = removed.get();
    activity.AddEntity(std::move(removed));
    auto kept = std::make_unique<Entity>(playing());
    Entity* staying = kept.get();
    activity.AddEntity(std::move(kept));
    // All four sprites hold a script before removal; otherwise the later null checks would prove
    // nothing.
    for (const std::shared_ptr<TAnimatedSprite>& sprite : sprites)
        ASSERT_NE(sprite->GetScriptState(), nullptr);

    activity.RemoveEntity(gone);
    EXPECT_NE(sprites[0]->GetScriptState(), nullptr) << "still drawn in this frame";
    activity.Update();
    // Only the removed tree's three sprites lose their scripts once Update detaches it.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sprites[i]->GetScriptState(), nullptr) << "sprite " << i;
    EXPECT_NE(sprites[3]->GetScriptState(), nullptr);
    EXPECT_EQ(staying->GetParent(), &activity.GetMainLayer());
    Manager().PopActivity();
}

TEST_F(BaseActivityOnEngine, TheCountdownStopsAtZeroOnlyWithASandClock)
{
    struct TCase
    {
        bool sandClock;
        int32_t remaining; // after 5 s of a 3 s countdown
    };
    // Each case pushes its own activity and pops it at the end, so no state carries over between
    // cases.
    for (const TCase& test : {TCase{false, -2}, TCase{true, 0}}) {
        TestActivity& activity = Push(std::make_unique<TimedActivity>(3));
        // The arguments are the clock's position, as the x of 100 checked in the SetClock test
        // shows.
        if (test.sandClock)
            activity.SetClock(10, 20);
        activity.RestartClock();
        EXPECT_EQ(activity.GetRemaining(), 3);
        // 1.5 s of 3 s have passed, and the remaining time reads 2.
        mEngine.Step(1500);
        activity.Update();
        EXPECT_EQ(activity.GetRemaining(), 2);
        activity.SetClockPaused(true);
        // The paused Update keeps showing 2. Once unpaused, though, the full 5 s count: 3 - 5 = -2
        // without a sand clock, and the sand clock holds it at 0.
        mEngine.Step(3500);
        activity.Update();
        EXPECT_EQ(activity.GetRemaining(), 2) << "paused";
        activity.SetClockPaused(false);
        activity.Update();
        EXPECT_EQ(activity.GetRemaining(), test.remaining) << test.sandClock;
        Manager().PopActivity();
    }
}

TEST_F(BaseActivityOnEngine, TheCountdownStandsStillUnderADialog)
{
    TestActivity& activity = Push(std::make_unique<TimedActivity>(10));
    activity.RestartClock();
    // The Escape key opens the pause dialog, and the 4 s that pass beneath it are not counted.
    // After the dialog closes, another 4 s bring the remaining time from 10 to 6.
    activity.OnKeyDown(27 /* Escape */, 0);
    ASSERT_EQ(TopDialog(), "wndpause");
    mEngine.Step(4000);
    activity.Update();
    EXPECT_EQ(activity.GetRemaining(), 10);
    CloseTopDialog();
    mEngine.Step(4000);
    activity.Update();
    EXPECT_EQ(activity.GetRemaining(), 6);
}

TEST_F(BaseActivityOnEngine, AParticleSystemAddedAgainMovesInsteadOfBeingListedTwice)
{
    TestActivity& activity = Push(std::make_unique<TestActivity>());
    TLuaParticleSystem first;
    TLuaParticleSystem second;
    // first is added to the foreground twice. Its entry keeps index 0 and the list keeps two
    // entries; x becomes 5, while z reads 1 rather than either 7 or 0.
    activity.AddForegroundParticles(&first, TVec3(1, 2, 7));
    activity.AddForegroundParticles(&second, TVec3(3, 4, 0));
    activity.AddForegroundParticles(&first, TVec3(5, 6, 0));
    // The background list is separate: adding first there leaves its foreground entry alone.
    activity.AddBackgroundParticles(&first, TVec3(9, 9, 0));
    const auto& foreground = activity.GetForegroundParticles();
    ASSERT_EQ(foreground.size(), 2u);
    EXPECT_EQ(foreground[0].first, &first);
    EXPECT_FLOAT_EQ(foreground[0].second.x, 5.0f);
    EXPECT_FLOAT_EQ(foreground[0].second.z, 1.0f);
    EXPECT_EQ(activity.GetBackgroundParticles().size(), 1u) << "each list on its own";
    activity.Update();
    // The lists hold raw pointers to these stack objects, and clearing empties the foreground
    // list.
    activity.ClearParticleSystems();
    EXPECT_TRUE(activity.GetForegroundParticles().empty());
}

TEST_F(BaseActivityOnEngine, SidePanelsExistOnlyWhileTheScreenIsScaled)
{
    TestActivity& activity = Push(std::make_unique<TestActivity>());
    EXPECT_FALSE(activity.HasWidescreenPanels());
    // The fit takes effect only after OnDisplayChanged, which builds the panels and puts the scale
    // into the main layer's matrix element (0, 0).
    ScreenTransform::Instance().FitToDisplay(1920, 1080);
    activity.OnDisplayChanged();
    EXPECT_TRUE(activity.HasWidescreenPanels());
    const float scale = ScreenTransform::Instance().GetScale();
    EXPECT_FLOAT_EQ(activity.GetMainLayer().GetSprite()->GetMatrix().At(0, 0), scale);
    // Back to identity, OnDisplayChanged removes the panels again.
    ScreenTransform::Instance().ResetToIdentity();
    activity.OnDisplayChanged();
    EXPECT_FALSE(activity.HasWidescreenPanels());
    activity.Draw(); // outside a frame: nothing drawn, nothing broken
}

TEST_F(BaseActivityOnEngine, SetClockReachesTheLatestActivityAndEndsWithIt)
{
    TestActivity& first = Push(std::make_unique<TimedActivity>(30));
    // Lua's SetClock reaches the current activity. The clock takes its 30 s duration (30000 ms)
    // and its x of 100.
    mEngine.WindowScript().DoLuaString("SetClock(100, 50)");
    ASSERT_NE(first.GetSandClock(), nullptr);
    EXPECT_EQ(first.GetSandClock()->GetDurationMs(), 30000u);
    EXPECT_FLOAT_EQ(first.GetSandClock()->GetPosition().x, 100.0f);
    mEngine.WindowScript().DoLuaString("SetClock(300, 50)");
    EXPECT_EQ(first.GetTopLayer().GetChildCount(), 1u) << "a second clock replaces the first";

    TestActivity& second = Push(std::make_unique<TimedActivity>(5));
    Manager().PopActivity(); // the second ends: the global now names a dead object
    // The script still names the popped second activity, so the call is logged and refused. It
    // does not reach first, which stays current.
    mEngine.WindowScript().DoLuaString("SetClock(1, 2)");
    EXPECT_NE(mEngine.Log().find("SetClock: its object no longer exists"), std::string::npos);
    EXPECT_EQ(Manager().GetCurrentActivity(), &first);
    (void)second;
}

} // namespace
