/*
 * Tests of the spoon, Ingredient, as it is dragged from the dispenser into the MixingTool's jars
 * and onto the slots of a wheel. The fixture builds a still three-slot wheel, a tool with three
 * jars and a dispenser, all in a FakeMixerWorld. Each test chooses which colours the slots want
 * with AskFor and takes a spoon with Spawn. It then drags the spoon and compares the fake's two
 * records: the event list, where t and r numbers stand for tutorial and reminder events, and the
 * log of sounds, effects and bottles.
 */
#include "game/minigames/mixer/Ingredient.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/Jar.h"
#include "game/minigames/mixer/MixerTutorialTargets.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/minigames/mixer/MixingWheel.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelBoard.h"
#include "game/minigames/mixer/WheelContainer.h"
#include "tests/game/minigames/mixer/FakeMixerWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MixerTesting::FakeMixerWorld;
using namespace YOLT::MixerMinigame;

using Events = std::vector<std::string>;

// A still wheel of three slots at (400, 200), the dispenser at (100, 500) with its spoons
// 40 above it, and the jars at (300, 500), (400, 500), (500, 500).
class IngredientTest : public EngineStateTest
{
protected:
    IngredientTest()
    {
        WheelBoard::WheelSpec spec;
        spec.x = 400.0f;
        spec.y = 200.0f;
        // The last field makes a wheel of three slots; the slot tests below use indices 0 to 2.
        spec.shape = {"wheel.png", "slot.png", 100.0f, 100.0f, 20.0f, 3};
        mWheel = world.GetWheelBoard().CreateWheel(spec);
        // The containers must be in the activity before the UpdateTree call below can place the
        // slots.
        world.GetWheelBoard().AddContainersToActivity();
        // The jars are laid out 100 apart from x 300, which is what JarPoint assumes and
        // JarsHoldThePrimariesInARow checks.
        world.tool = std::make_unique<MixingTool>(world, TVec3(300.0f, 500.0f, 1.0f), 100.0f);
        // The spoon offset (0, -40) puts a spoon that has just appeared at (100, 460), as the
        // dropped-nowhere case expects.
        auto dispenser = std::make_unique<IngredientDispenser>(world, TVec3(0.0f, -40.0f, 1.0f));
        dispenser->SetPosition(TVec3(100.0f, 500.0f, 1.0f));
        // The raw pointer is taken before the unique_ptr is moved into the world, which then owns
        // the dispenser.
        world.dispenser = dispenser.get();
        world.AddEntity(std::move(dispenser));
        world.GetRoot().UpdateTree(); // the slots learn where they are
    }

    // The slots ask for these colours (and the board lists them).
    void AskFor(std::vector<const char*> colours)
    {
        // Each slot's old colour is removed from the needed list before its new one is added, so
        // the board counts one needed colour per slot. Only the first colours.size() slots change.
        WheelBoard& board = world.GetWheelBoard();
        for (size_t i = 0; i < colours.size(); ++i) {
            Slot& slot = *mWheel->GetSlots()[i];
            board.RemoveNeeded(slot.GetColour());
            slot.SetColour(colours[i]);
            board.AddNeeded(colours[i]);
        }
    }

    Ingredient* Spawn(const char* colour)
    {
        // The return is null when no colour is needed, and then no colour is set.
        Ingredient* spoon = world.dispenser->SpawnIngredient();
        if (spoon != nullptr)
            spoon->SetColour(colour);
        // Clearing both records means a test sees only what happens after the spawn.
        world.events.clear();
        world.log.clear();
        return spoon;
    }

    // Picks the spoon up by its paint, carries it to target and lets it go there.
    static void Drag(Ingredient& spoon, const TVec2& target)
    {
        spoon.BeginDrag(spoon.GetDropPoint(TVec2(-1000.0f, -1000.0f)));
        // The Update between the move and the release lets the spoon follow the pointer before
        // EndDrag drops it at the target.
        spoon.OnMouseMove(target);
        spoon.Update();
        spoon.EndDrag(target);
    }

    TVec2 SlotPoint(size_t index) const
    {
        const Slot& slot = *mWheel->GetSlots()[index];
        // World coordinates, which exist only after the fixture's UpdateTree.
        return TVec2(slot.GetWorldX(), slot.GetWorldY());
    }
    static TVec2 JarPoint(int index)
    {
        // Index 0, 1, 2 gives x 300, 400, 500, matching the tool's jar layout.
        return TVec2(300.0f + 100.0f * static_cast<float>(index), 500.0f);
    }

    FakeMixerWorld world;
    MixingWheel* mWheel = nullptr;
};

TEST_F(IngredientTest, ASpoonMixedInAJarStaysThereAndFillsTheSlotOfItsColour)
{
    AskFor({"orange", "green", "purple"});
    Ingredient* spoon = Spawn("red");
    ASSERT_NE(spoon, nullptr);
    Drag(*spoon, JarPoint(1)); // yellow
    // Red mixed into the yellow jar turns the spoon orange.
    EXPECT_STREQ(spoon->GetColour().CStr(), "orange");
    EXPECT_EQ(world.events, (Events{"t36", "t37", "r27", "t38", "r23", "r28", "t39"}));
    EXPECT_EQ(world.log,
              (Events{"sound mixing_take_ingredient.ogg", "sound mixing_in_casserole.ogg",
                      "effect ingredientmixingparticle.lua"}));
    // Over the jar: its x, its y plus half its height plus the spoon offset.
    EXPECT_EQ(spoon->GetPosition().x, 400.0f);
    // The jar's y, plus the spoon offset of -40, plus half the fake's 64-pixel picture height.
    EXPECT_EQ(spoon->GetPosition().y, 500.0f - 40.0f + 32.0f);
    // A usable mix keeps the spoon as the dispenser's current one; no new spoon is handed out.
    EXPECT_EQ(world.dispenser->GetCurrent(), spoon);
    EXPECT_FALSE(spoon->IsDying());

    world.events.clear();
    world.log.clear();
    // Slot 0 wants orange, so this drop fills it.
    Drag(*spoon, SlotPoint(0));
    Slot& slot = *mWheel->GetSlots()[0];
    EXPECT_TRUE(slot.IsFilled());
    EXPECT_FALSE(world.GetWheelBoard().IsNeeded("orange"));
    // Three needed colours minus the one just filled.
    EXPECT_EQ(world.GetWheelBoard().NeededCount(), 2u);
    EXPECT_EQ(mWheel->GetContainer().GetTargetSpeed(), 0.0f + 0.0f); // no increment set
    EXPECT_TRUE(spoon->IsDying());
    EXPECT_FALSE(spoon->GetSprite()->IsVisible());
    // Filling a slot hands out a new spoon to replace the dying one.
    ASSERT_NE(world.dispenser->GetCurrent(), nullptr);
    EXPECT_NE(world.dispenser->GetCurrent(), spoon);
    EXPECT_EQ(world.events,
              (Events{"t36", "t37", "r27", "r29", "t40", "t41", "r25", "r26", "t35"}));
    EXPECT_EQ(world.log, (Events{"sound mixing_take_ingredient.ogg", "tutorial end clock",
                                 "sound mixing_in_machine_success.ogg",
                                 "effect ingredient_on_slot_particle.lua",
                                 "sound mixing_new_ingredient.ogg"}));
    // The first effect is the mixing particle from the jar; the second is the slot particle,
    // placed at the slot.
    ASSERT_EQ(world.effectPositions.size(), 2u);
    EXPECT_NEAR(world.effectPositions[1].x, SlotPoint(0).x, 1e-4f);
    EXPECT_NEAR(world.effectPositions[1].y, SlotPoint(0).y, 1e-4f);
}

// Every drag starts with the pick-up's events (36, 37); the cases list what follows.
TEST_F(IngredientTest, DropsRaiseTheirEventsInOrder)
{
    const struct
    {
        const char* name;
        const char* primary;
        int mixIn;  // a jar the spoon is mixed in first, or -1
        // Example: target 11 is the second jar, and -1 drops the spoon at (700, 550), away from
        // every piece.
        int target; // 0-2: slots, 10-12: jars, -1: nowhere
        Events events;
        bool dies;
    } cases[] = {
        {"right slot", "red", 2, 2, {"r27", "r29", "t40", "t41", "r25", "r26", "t35"}, true},
        {"wrong slot", "red", -1, 1, {"r27", "r29", "t38", "t40", "r24", "r26", "t35"}, true},
        {"usable mix", "blue", -1, 10, {"r27", "t38", "r23", "r28", "t39"}, false},
        {"black mix", "blue", -1, 12, {"r27", "t38", "t40", "r22", "r29", "r26", "t35"}, true},
        {"mixed colour in a jar",
         "red",
         1,
         11,
         {"r27", "t38", "t40", "r22", "r29", "r26", "t35"},
         true},
        {"nowhere, back at the dispenser", "red", -1, -1, {"t38", "t35"}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        AskFor({"orange", "green", "purple"});
        // Every case asks for the same colours and gets a fresh spoon, because the loop shares one
        // fixture.
        Ingredient* spoon = Spawn(test.primary);
        ASSERT_NE(spoon, nullptr);
        if (test.mixIn >= 0) {
            Drag(*spoon, JarPoint(test.mixIn));
            // Events from the first mix are dropped so that only the final drag is compared.
            world.events.clear();
        }
        const TVec2 target = test.target < 0    ? TVec2(700.0f, 550.0f)
                             : test.target < 10 ? SlotPoint(static_cast<size_t>(test.target))
                                                : JarPoint(test.target - 10);
        Drag(*spoon, target);
        Events expected{"t36", "t37"};
        expected.insert(expected.end(), test.events.begin(), test.events.end());
        EXPECT_EQ(world.events, expected);
        EXPECT_EQ(spoon->IsDying(), test.dies);
        if (test.target < 0) {
            // A spoon dropped nowhere goes back to the dispenser's spoon place, (100, 460).
            EXPECT_EQ(spoon->GetPosition().x, 100.0f);
            EXPECT_EQ(spoon->GetPosition().y, 460.0f);
        }
        // Resets the board before the next case, because the loop shares one fixture.
        world.GetWheelBoard().RefillAll();
    }
}

TEST_F(IngredientTest, ASpoonGoesBackToWhereItsDragBegan)
{
    AskFor({"orange", "green", "purple"});
    Ingredient* spoon = Spawn("red");
    // The drag now starts at the jar, so that is where the spoon returns when dropped nowhere.
    Drag(*spoon, JarPoint(1)); // on the yellow jar, orange now
    const TVec3 onJar = spoon->GetPosition();
    world.events.clear();
    Drag(*spoon, TVec2(700.0f, 550.0f));
    EXPECT_EQ(spoon->GetPosition().x, onJar.x);
    EXPECT_EQ(spoon->GetPosition().y, onJar.y);
    // Not back at the dispenser: only the pick-up's events.
    EXPECT_EQ(world.events, (Events{"t36", "t37"}));
}

TEST_F(IngredientTest, AWrongColourOnTheLastFreeSlotEmptiesTheWholeWheel)
{
    AskFor({"orange", "green", "purple"});
    // Red in the yellow jar gives orange for slot 0, then yellow in the blue jar gives green for
    // slot 1.
    for (size_t i = 0; i < 2; ++i) {
        const char* primary = i == 0 ? "red" : "yellow";
        Ingredient* spoon = Spawn(primary);
        Drag(*spoon, JarPoint(i == 0 ? 1 : 2)); // orange, then green
        Drag(*spoon, SlotPoint(i));
        ASSERT_TRUE(mWheel->GetSlots()[i]->IsFilled());
    }
    EXPECT_EQ(world.GetWheelBoard().NeededCount(), 1u);
    Ingredient* spoon = Spawn("red");
    // A plain red spoon on the last free slot, which wants purple.
    Drag(*spoon, SlotPoint(2)); // purple wanted
    for (const Slot* slot : mWheel->GetSlots())
        EXPECT_FALSE(slot->IsFilled());
    // Emptying the wheel puts all three slot colours back on the needed list, and no bottle is
    // filled.
    EXPECT_EQ(world.GetWheelBoard().NeededCount(), 3u);
    EXPECT_EQ(world.bottles, 0);
}

TEST_F(IngredientTest, ACompletedWheelFillsABottleAndStartsAgain)
{
    // All three slots want orange, so three red spoons mixed in the yellow jar complete the wheel.
    AskFor({"orange", "orange", "orange"});
    for (size_t i = 0; i < 3; ++i) {
        Ingredient* spoon = Spawn("red");
        Drag(*spoon, JarPoint(1));
        Drag(*spoon, SlotPoint(i));
    }
    // A complete wheel fills exactly one bottle and then empties every slot again.
    EXPECT_EQ(world.bottles, 1);
    for (const Slot* slot : mWheel->GetSlots())
        EXPECT_FALSE(slot->IsFilled());
    EXPECT_EQ(world.GetWheelBoard().NeededCount(), 3u);
    EXPECT_EQ(
        world.log,
        (Events{"sound mixing_take_ingredient.ogg", "sound mixing_in_casserole.ogg",
                "effect ingredientmixingparticle.lua", "sound mixing_take_ingredient.ogg",
                "tutorial end clock", "sound mixing_in_machine_success.ogg",
                "effect wheel_completed_particle.lua", "bottle", "sound table_resets.ogg",
                "effect ingredient_on_slot_particle.lua", "sound mixing_new_ingredient.ogg"}));
}

TEST_F(IngredientTest, ABlackSpoonFadesOutWhileTheNewOneFadesIn)
{
    AskFor({"orange", "green", "purple"});
    Ingredient* spoon = Spawn("red");
    // Mixing a primary into the same primary gives black, which kills the spoon and hands out a
    // new one at once.
    Drag(*spoon, JarPoint(0)); // red into red
    EXPECT_STREQ(spoon->GetColour().CStr(), "black");
    Ingredient* next = world.dispenser->GetCurrent();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, spoon);
    EXPECT_FALSE(spoon->IsInputEnabled());
    // The dying spoon fades over 1000 ms (alpha 1 - ms / 1000), while the new one fades in over
    // 500 ms and then stays at 1.
    const struct
    {
        uint32_t ms;
        float dying;
        float coming;
    } frames[] = {{0, 1.0f, 0.0f},
                  {250, 0.75f, 0.5f},
                  {500, 0.5f, 1.0f},
                  {750, 0.25f, 1.0f},
                  {999, 0.001f, 1.0f}};
    for (const auto& frame : frames) {
        // The world clock is set directly; each Update reads it to compute the alpha.
        world.timeMs = frame.ms;
        spoon->Update();
        next->Update();
        EXPECT_NEAR(spoon->GetSprite()->GetAlpha(), frame.dying, 1e-4f) << frame.ms;
        EXPECT_NEAR(next->GetSprite()->GetAlpha(), frame.coming, 1e-4f) << frame.ms;
        EXPECT_FALSE(world.IsRemoved(spoon)) << frame.ms;
    }
    world.timeMs = 1000;
    spoon->Update();
    EXPECT_EQ(spoon->GetSprite()->GetAlpha(), 0.0f);
    // Once its fade is done the black spoon is removed, and the new spoon stays.
    EXPECT_TRUE(world.IsRemoved(spoon));
    EXPECT_FALSE(world.IsRemoved(next));
}

TEST_F(IngredientTest, TheDispenserHandsOutOnlyPrimariesThatLeadToANeededColour)
{
    const struct
    {
        std::vector<const char*> needed;
        std::vector<std::string> allowed;
    } cases[] = {
        {{"orange", "orange", "orange"}, {"red", "yellow"}},
        {{"green", "green", "green"}, {"yellow", "blue"}},
        {{"purple", "purple", "purple"}, {"red", "blue"}},
    };
    for (const auto& test : cases) {
        AskFor(test.needed);
        // Forty random draws per case, each from a primary that mixes into the needed secondary.
        for (int draw = 0; draw < 40; ++draw) {
            Ingredient* spoon = world.dispenser->SpawnIngredient();
            ASSERT_NE(spoon, nullptr);
            const std::string colour = spoon->GetColour().CStr();
            EXPECT_TRUE(colour == test.allowed[0] || colour == test.allowed[1]) << colour;
        }
    }
    // No colour needed: no spoon, and the one before is no longer the current one.
    world.GetWheelBoard().RefillAll();
    // Every slot is made full and its colour taken off the needed list, so the board needs
    // nothing.
    for (Slot* slot : mWheel->GetSlots()) {
        world.GetWheelBoard().RemoveNeeded(slot->GetColour());
        slot->SetFull();
    }
    world.events.clear();
    EXPECT_EQ(world.dispenser->SpawnIngredient(), nullptr);
    EXPECT_EQ(world.dispenser->GetCurrent(), nullptr);
    // A spawn that fails raises no event.
    EXPECT_TRUE(world.events.empty());
    // Only colours white leads to: a white spoon.
    world.GetColorTable().EnableWhite();
    // Pink comes only from white, so white is the only primary that leads to it.
    world.GetWheelBoard().AddNeeded("pink");
    Ingredient* spoon = world.dispenser->SpawnIngredient();
    ASSERT_NE(spoon, nullptr);
    EXPECT_STREQ(spoon->GetColour().CStr(), "white");
    // The dispenser's paint shows the colour it handed out; a reset takes the spoon away.
    world.dispenser->RemoveIngredient();
    EXPECT_TRUE(world.IsRemoved(spoon));
    EXPECT_EQ(world.dispenser->GetCurrent(), nullptr);
}

TEST_F(IngredientTest, JarsHoldThePrimariesInARow)
{
    const std::vector<Jar*>& jars = world.tool->GetJars();
    ASSERT_EQ(jars.size(), 3u);
    const char* colours[] = {"red", "yellow", "blue"};
    for (size_t i = 0; i < 3; ++i) {
        // The jars hold red, yellow and blue, in that order from left to right.
        EXPECT_STREQ(jars[i]->GetColour().CStr(), colours[i]);
        EXPECT_EQ(jars[i]->GetPosition().x, 300.0f + 100.0f * static_cast<float>(i));
        EXPECT_TRUE(jars[i]->IsHitAt(JarPoint(static_cast<int>(i))));
    }
    jars[0]->SetColour("orange"); // not a primary
    // Setting a jar to a colour that is not a primary leaves its colour unchanged.
    EXPECT_STREQ(jars[0]->GetColour().CStr(), "red");
}

// The tutorial's arrows stand under the pieces each step is about, where they are: the
// paint pot, the three jars, the wheel; never below the screen's bottom edge.
TEST_F(IngredientTest, TutorialArrowsStandUnderThePiecesTheStepIsAbout)
{
    using YOLT::Velmora::TutorialEvent;
    // Places are computed from where the pieces are at the moment of the call, so moving the
    // dispenser later changes them.
    MixerTutorialTargets targets(world);
    // The fake's pictures are 64 x 64, centred on the pieces' places.
    const struct
    {
        TutorialEvent event;
        std::vector<float> xs;
    } cases[] = {
        {TutorialEvent::MixerSpoonReady, {100.0f}},
        {TutorialEvent::MixerSpoonCarried, {300.0f, 400.0f, 500.0f}},
        {TutorialEvent::MixerNewColour, {400.0f}},
        {TutorialEvent::MixerSpoonTaken, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.event));
        const std::vector<TVec3> places = targets.GetPlaces(test.event);
        ASSERT_EQ(places.size(), test.xs.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].x, test.xs[i], 1.0f);
            // Every place is at or above kLowestPlace on screen, that is, its y is never larger.
            EXPECT_LE(places[i].y, MixerTutorialTargets::kLowestPlace);
        }
    }
    // Under the wheel: below its centre.
    EXPECT_GT(targets.GetPlaces(TutorialEvent::MixerNewColour)[0].y, 200.0f);
    // A piece low on the screen gets its arrow raised onto it.
    world.dispenser->SetPosition(TVec3(100.0f, 590.0f, 1.0f));
    EXPECT_FLOAT_EQ(targets.GetPlaces(TutorialEvent::MixerSpoonReady)[0].y,
                    MixerTutorialTargets::kLowestPlace);
}

} // namespace
