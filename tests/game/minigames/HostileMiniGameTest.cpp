// The minigames played on damaged content: their property tables and level scripts with
// values no game can use (NaN, the infinities, huge, negative, names where numbers go,
// tables missing or of another type, a script that does not run), one damage a case, a
// table per minigame. Every tier of the minigame is played with the damage by its own
// player (MiniGamePlayers) to its results: it must end (its clock runs, no tutorial waits for a
// piece that is not there, no order too large to load), the record must hold only what its readers
// accept, and the log must name the file (or the scripts) and the key at fault. The dressing room,
// which has no clock, must open, log what it refused and close.

#include "engine/script/TScript.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/activity/SandClock.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ClassIdentity.h"
#include "game/core/script/WindowScript.h"
#include "game/minigames/customization/CustomizeJadeGame.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/minigames/meditation/ThoughtSpawner.h"
#include "game/minigames/mixer/Mixer.h"
#include "game/minigames/mixer/MixerResult.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/Sandalwood.h"
#include "tests/game/content/DamagedContent.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace YOLT::Velmora {
namespace {

constexpr const char* kProperties = "scripts/activities/activityinitialization.lua";
constexpr const char* kMixer = "level/mixer/mixer.lua";
constexpr const char* kMixerTier1 = "level/mixer/mixer1.lua";
constexpr const char* kMeditation = "level/meditation/meditation.lua";
constexpr const char* kMeditationTier1 = "level/meditation/meditation1.lua";
constexpr const char* kGrove = "level/sandalwood/sandalwood.lua";
constexpr const char* kGroveTier1 = "level/sandalwood/sandalwood1.lua";
constexpr const char* kDressing = "level/customization/customize.lua";
// The play each damaged tier gets once it started (the Lua "SetDuration"), so that a case
// plays a short game; a duration the damage broke is checked by its log line.
constexpr int kPlaySeconds = 8;
// The tiers of each timed minigame.
constexpr int32_t kTiers = 3;
// The dressing room closes within this much game time.
constexpr int64_t kMostCloseMs = 5000;

// One damage to a minigame's content and what it must come to.
struct Damage
{
    const char* name;
    const char* key;  // the catalogue key
    int32_t tier;     // from 0
    const char* file; // below assets/
    // Replaces the first `find` with `replace`; a null find writes replace as the whole
    // file, and a null replace as well removes the file.
    const char* find;
    const char* replace;
    // The log line that names the place at fault holds both.
    const char* named;
    const char* logged;
    // What the damaged tier must have kept or taken, asserted after its results (none
    // when null).
    void (*check)(Core::BaseMiniGame& game) = nullptr;
};

// A Mixer whose wheels no player can use plays on without its tutorial.
void ExpectNoTutorial(Core::BaseMiniGame& game)
{
    auto* mixer = Core::KindCast<MixerMinigame::Mixer>(&game);
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(mixer->HasTutorial());
    EXPECT_TRUE(mixer->HasReminders());
}

// A Mixer whose good wheel a bad call did not take away keeps its tutorial's wheel.
void ExpectAWheelKept(Core::BaseMiniGame& game)
{
    auto* mixer = Core::KindCast<MixerMinigame::Mixer>(&game);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetWheelBoard().GetWheels().size(), 1u);
    EXPECT_TRUE(mixer->GetWheelBoard().HasReachableWheel());
}

// The grove's reward per combo after bad calls: what a good call set (2 in the scripts),
// or without one the default 1, never 0.
template <int32_t Reward> void ExpectReward(Core::BaseMiniGame& game)
{
    auto* grove = Core::KindCast<SandalwoodMinigame::Sandalwood>(&game);
    ASSERT_NE(grove, nullptr);
    EXPECT_EQ(grove->GetRewardPerCombo(), Reward);
}

// The meditation's catch windows and worries a good call set stay after bad calls.
void ExpectWindowsAndWorriesKept(Core::BaseMiniGame& game)
{
    auto* meditation = Core::KindCast<SpaMeditation::MeditationMiniGame>(&game);
    ASSERT_NE(meditation, nullptr);
    EXPECT_TRUE(meditation->GetCatchIntervals().IsRead());
    EXPECT_GT(
        meditation->GetCatchIntervals().Get(SpaMeditation::CatchIntervals::Window::Instant).points,
        0);
    EXPECT_GT(meditation->GetSpawner().GetStressingCap(), 0);
}

// The sand clock or the dock stands where a good call put it, after bad calls.
template <int X, int Y> void ExpectClockAt(Core::BaseMiniGame& game)
{
    ASSERT_NE(game.GetSandClock(), nullptr);
    EXPECT_EQ(game.GetSandClock()->GetPosition().x, static_cast<float>(X));
    EXPECT_EQ(game.GetSandClock()->GetPosition().y, static_cast<float>(Y));
}

// The meditation's thoughts a good call set stay after calls given tables that make none,
// and nothing says a call was missing.
void ExpectThoughtsKept(Core::BaseMiniGame& game)
{
    auto* meditation = Core::KindCast<SpaMeditation::MeditationMiniGame>(&game);
    ASSERT_NE(meditation, nullptr);
    EXPECT_EQ(meditation->GetSpawner().GetStressingCap(), 5);
    EXPECT_EQ(meditation->GetSpawner().GetRelaxingCap(), 12);
    EXPECT_GT(meditation->GetStressingParams().speed, 0.0f);
    EXPECT_GT(meditation->GetRelaxingParams().speed, 0.0f);
    EXPECT_EQ(DamagedContent::Log().find("no stressing thoughts"), std::string::npos);
}

// A damaged target is out of reach, never 0 (a free pass).
void ExpectTargetOutOfReach(Core::BaseMiniGame& game)
{
    EXPECT_EQ(game.GetScore().GetMinimumScore(), static_cast<float>(Core::ScoreRecord::kMostScore));
    EXPECT_LT(game.GetScore().GetRank(), 2);
}

const Damage kDamages[] = {
    // The Mixer: its tutorial tier without a wheel it can teach on, its pieces missing or
    // of no number, its clock and its worth out of all measure.
    {"MixerWithoutWheels", "Mixer", 0, kMixerTier1, nullptr, "", "level/mixer/mixer",
     "the tutorial needs \"CreateWheel\""},
    {"MixerWheelWithoutSlots", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3,",
     "MixerWheel(400, 250, 0,", "level/mixer/mixer", "no wheel with slots"},
    {"MixerWheelOfNoNumbers", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3, 0.004, 0.012)",
     "MixerWheel(1e30, 0/0, -3, 0/0, -1e30)", "level/mixer/mixer",
     "CreateWheel.x = 1e+30 is outside"},
    {"MixerHundredThousandSlots", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3,",
     "MixerWheel(400, 250, 100000,", "level/mixer/mixer", "CreateWheel.slotCount = 100000"},
    {"MixerWithoutBelt", "Mixer", 0, kMixer, "conveyorBelt = {", "local noBelt = {",
     "level/mixer/mixer", "no \"conveyorBelt\" table"},
    {"MixerWithoutDispenser", "Mixer", 0, kMixer, "dispenser = {", "local noDispenser = {",
     "level/mixer/mixer", "no \"dispenser\" table"},
    {"MixerWithoutJars", "Mixer", 1, kMixer, "mixingTool = {", "local noJars = {",
     "level/mixer/mixer", "no \"mixingTool\" table"},
    {"MixerDispenserByName", "Mixer", 0, kMixer, "dispenser = {",
     "dispenser = \"x\"; local noDispenser = {", "level/mixer/mixer",
     "dispenser is a string, not a table"},
    {"MixerBottlesByName", "Mixer", 2, kMixer, "maxBottles = 3", "maxBottles = \"three\"",
     "level/mixer/mixer", "conveyorBelt.maxBottles is a string, not a number; 1 is used"},
    {"MixerTierThatDoesNotRun", "Mixer", 0, kMixerTier1, nullptr, "MixerWheel(400, 250, 3,",
     kMixerTier1, "failed"},
    // After its wheel, the tier's script searches with a pattern that backtracks for ages
    // (2^40 tries): the budget stops the search, the tier plays with its wheel.
    {"MixerTierWithABacktrackingPattern", "Mixer", 0, kMixerTier1,
     "MixerWheel(400, 250, 3, 0.004, 0.012)",
     "MixerWheel(400, 250, 3, 0.004, 0.012)\n"
     "string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40))",
     "level/mixer/mixer1.lua:3", DamagedContent::kStoppedBySteps, ExpectAWheelKept},
    {"MixerEndlessClock", "Mixer", 0, kProperties,
     "bgm = \"audio/music/spa2.ogg\",\n    duration = 90,",
     "bgm = \"audio/music/spa2.ogg\",\n    duration = 1e12,", "(level/mixer/mixer)",
     "duration = 1e+12 is outside 1..3600; 75 is used"},
    {"MixerNegativeClock", "Mixer", 1, kProperties,
     "bgm = \"audio/music/spa2.ogg\",\n    duration = 90,",
     "bgm = \"audio/music/spa2.ogg\",\n    duration = -5,", "(level/mixer/mixer)",
     "duration = -5 is outside"},
    {"MixerWorthBeyondMeasure", "Mixer", 1, kProperties, "treatmentMultiplier = 1.5",
     "treatmentMultiplier = 1e30", "(level/mixer/mixer)",
     "sub2.treatmentMultiplier = 1e+30 is outside 0..100; 1 is used"},
    {"MixerTargetsOfNoNumber", "Mixer", 0, kProperties, "minimumScore = 3, expertScore = 8",
     "minimumScore = 0/0, expertScore = -1e38", "(level/mixer/mixer)",
     "expertScore = -1e+38 is outside"},
    // Wheels a player cannot use: the tutorial is left out, the game plays on.
    {"MixerWheelAtNoPlace", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3,",
     "MixerWheel(0/0, 1/0, 3,", "level/mixer/mixer",
     "no wheel the tutorial can use (its slots at (0, 0) reach outside the screen)",
     ExpectNoTutorial},
    {"MixerWheelOffTheScreen", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3,",
     "MixerWheel(1900, 250, 3,", "level/mixer/mixer",
     "no wheel the tutorial can use (its slots at (1900, 250) reach outside", ExpectNoTutorial},
    {"MixerWheelHalfOffTheScreen", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3,",
     "MixerWheel(400, 560, 3,", "level/mixer/mixer", "its slots at (400, 560) reach outside",
     ExpectNoTutorial},
    {"MixerWheelOfNoSize", "Mixer", 0, kMixer, "radius = 105, scale = 105", "radius = 0, scale = 0",
     "level/mixer/mixer", "no wheel the tutorial can use (it has no size (radius 0, scale 0))",
     ExpectNoTutorial},
    {"MixerWheelOfNoScale", "Mixer", 0, kMixer, "radius = 105, scale = 105",
     "radius = 105, scale = 0/0", "level/mixer/mixer", "it has no size (radius 105, scale 0)",
     ExpectNoTutorial},
    {"MixerWheelWithoutPictures", "Mixer", 0, kMixer,
     "texture = \"level/mixer/texture/wheel.png\", slotTexture = "
     "\"level/mixer/texture/wheel_jar.png\"",
     "texture = \"\", slotTexture = \"\"", "level/mixer/mixer",
     "no wheel the tutorial can use (its picture \"\" is missing)", ExpectNoTutorial},
    {"MixerWheelWithoutSlotPicture", "Mixer", 0, kMixer,
     "slotTexture = \"level/mixer/texture/wheel_jar.png\"",
     "slotTexture = \"level/mixer/texture/no_such_jar.png\"", "level/mixer/mixer",
     "its slots' picture \"level/mixer/texture/no_such_jar.png\" is missing", ExpectNoTutorial},
    // The Mixer's functions given what they cannot take.
    {"MixerWheelByName", "Mixer", 0, kMixerTier1, "MixerWheel(400, 250, 3, 0.004, 0.012)",
     "MixerWheel(400, 250, 3, 0.004, 0.012) CreateWheel('x') CreateWheel()",
     "level/mixer/mixer1.lua:", "CreateWheel argument 1 is a string, not a table; it is left out",
     ExpectAWheelKept},
    {"MixerWhiteByName", "Mixer", 2, "level/mixer/mixer3.lua",
     "WhiteIngredient { activate = true }", "WhiteIngredient 'yes'", "level/mixer/mixer3.lua:4",
     "WhiteIngredient argument 1 is a string, not a table"},
    {"MixerClockByName", "Mixer", 1, kMixer, "SetClock(488, 58)", "SetClock('a', 1/0)",
     "level/mixer/mixer.lua:30", "SetClock argument 1 is a string, not a number; 0 is used"},
    {"MixerClockByNameAfterAGoodOne", "Mixer", 1, kMixer, "SetClock(488, 58)",
     "SetClock(488, 58) SetClock('a', 1/0)", "level/mixer/mixer.lua:30",
     "SetClock argument 1 is a string, not a number; 488 is used", ExpectClockAt<488, 58>},
    {"MixerClockOfNoPlaceAfterAGoodOne", "Mixer", 0, kMixer, "SetClock(488, 58)",
     "SetClock(488, 58) SetClock(0/0, 1e30)", "level/mixer/mixer.lua:30",
     "SetClock argument 2 = 1e+30 is outside -2000..2000; 58 is used", ExpectClockAt<488, 58>},
    {"MixerDockByNameAfterAGoodOne", "Mixer", 2, kMixer, "SetClock(488, 58)",
     "SetClock(488, 58) SetHudDock(20, 30) SetHudDock('x', 1e30)", "level/mixer/mixer.lua:30",
     "SetHudDock argument 1 is a string, not a number; 20 is used"},
    {"MixerScoreTextOfNoPlace", "Mixer", 0, kMixer, "SetScoreTextPosition(300, 14)",
     "SetScoreTextPosition(0/0)", "level/mixer/mixer.lua:31",
     "SetScoreTextPosition argument 2 is a nil, not a number"},
    {"MixerDurationByName", "Mixer", 1, "level/mixer/mixer2.lua", nullptr, "SetDuration('long')",
     "level/mixer/mixer2.lua:1", "SetDuration argument 1 is a string, not a number; 90 is used"},
    {"MixerScriptShortensToNothing", "Mixer", 2, "level/mixer/mixer3.lua", nullptr,
     "SetDuration(-5)", "level/mixer/mixer3.lua:1",
     "SetDuration argument 1 = -5 is outside 1..3600"},

    // The meditation: no catch windows, no heroine, no stressing thoughts, numbers that
    // are none.
    {"MeditationWithoutCatchWindows", "MeditationMiniGame", 0, kMeditation, "ReadIntervals {",
     "local noIntervals = {", "level/meditation/meditation", "no catch windows"},
    {"MeditationWindowsOfNoNumber", "MeditationMiniGame", 0, kMeditation,
     "instantCatch = { 0, 1.5, 10, 45 }", "instantCatch = { 0/0, 1e30, 1e30, -1e30 }",
     "level/meditation/meditation", "ReadIntervals.instantCatch[2] = 1e+30 is outside"},
    {"MeditationEmptyWindows", "MeditationMiniGame", 1, kMeditation,
     "quickCatch = { 1.5, 3, 6, 30 }", "quickCatch = {}, unused = { 1.5, 3, 6, 30 }",
     "level/meditation/meditation", "ReadIntervals.quickCatch has no numbers"},
    {"MeditationWithoutHeroine", "MeditationMiniGame", 0, kMeditation, "jade = {",
     "local noJade = {", "level/meditation/meditation", "no \"jade\" table"},
    {"MeditationWithoutWorries", "MeditationMiniGame", 0, kMeditationTier1,
     "CreateStressingThoughts(stressingThoughts)", "", "level/meditation/meditation",
     "no stressing thoughts"},
    {"MeditationThoughtsOfNoNumber", "MeditationMiniGame", 0, kMeditation,
     "speed = 20,\n    rotSpeed = 0.5,", "speed = 0/0,\n    rotSpeed = 1e30,",
     "level/meditation/meditation", "CreateRelaxingThoughts.speed = "},
    {"MeditationBillionWorries", "MeditationMiniGame", 0, kMeditation, "count = 5,", "count = 1e9,",
     "level/meditation/meditation",
     "CreateStressingThoughts argument 1 makes no thoughts: its \"count\" is not a number from 1 "
     "to 50; none are made"},
    {"MeditationNegativeClock", "MeditationMiniGame", 0, kProperties,
     "bgm = \"audio/music/meditation.ogg\",\n    duration = 90,",
     "bgm = \"audio/music/meditation.ogg\",\n    duration = -5,", "(level/meditation/meditation)",
     "duration = -5 is outside"},
    {"MeditationPointsBeyondMeasure", "MeditationMiniGame", 0, kMeditation,
     "instantCatch = { 0, 1.5, 10, 45 }", "instantCatch = { 0, 1.5, 1e30, 45 }",
     "level/meditation/meditation", "instantCatch[3] = 1e+30 is outside"},
    {"MeditationLaterCallsByName", "MeditationMiniGame", 0, kMeditationTier1,
     "CreateStressingThoughts(stressingThoughts)",
     "CreateStressingThoughts(stressingThoughts)\nReadIntervals('x')\n"
     "CreateStressingThoughts('x')\nCreateRelaxingThoughts(5)",
     "level/meditation/meditation1.lua:4",
     "ReadIntervals argument 1 is a string, not a table; it is left out",
     ExpectWindowsAndWorriesKept},
    {"MeditationLaterCallsOfNothing", "MeditationMiniGame", 0, kMeditationTier1,
     "CreateStressingThoughts(stressingThoughts)",
     "CreateStressingThoughts(stressingThoughts)\nReadIntervals()\nCreateStressingThoughts()",
     "level/meditation/meditation1.lua:5",
     "CreateStressingThoughts argument 1 is a nil, not a table; it is left out",
     ExpectWindowsAndWorriesKept},
    {"MeditationEmptyThoughtsAfterGoodOnes", "MeditationMiniGame", 0, kMeditationTier1,
     "CreateStressingThoughts(stressingThoughts)",
     "CreateStressingThoughts(stressingThoughts)\nCreateStressingThoughts({})\n"
     "CreateRelaxingThoughts({ speed = 5 })",
     "level/meditation/meditation1.lua:4",
     "CreateStressingThoughts argument 1 makes no thoughts: its \"count\" is not a number from 1 "
     "to 50; the thoughts of the call before are kept",
     ExpectThoughtsKept},
    {"MeditationThoughtsOfNoCountAfterGoodOnes", "MeditationMiniGame", 0, kMeditationTier1,
     "CreateStressingThoughts(stressingThoughts)",
     "CreateStressingThoughts(stressingThoughts)\nCreateRelaxingThoughts({ count = 'x' })\n"
     "CreateStressingThoughts({ count = 0/0 })",
     "level/meditation/meditation1.lua:4",
     "CreateRelaxingThoughts argument 1 makes no thoughts: its \"count\" is not a number from 1 to "
     "50; the thoughts of the call before are kept",
     ExpectThoughtsKept},
    {"MeditationWorriesByName", "MeditationMiniGame", 0, kMeditationTier1,
     "CreateStressingThoughts(stressingThoughts)", "CreateStressingThoughts 'many'",
     "level/meditation/meditation1.lua:3", "CreateStressingThoughts argument 1 is a string"},
    {"MeditationTargetByName", "MeditationMiniGame", 0, kProperties, "sub1 = { minimumScore = 50,",
     "sub1 = { minimumScore = 'fifty',", "(level/meditation/meditation)",
     "minimumScore is a string, not a number; 1e+07 is used", ExpectTargetOutOfReach},
    {"MeditationTargetOfNoNumber", "MeditationMiniGame", 0, kProperties,
     "sub1 = { minimumScore = 50,", "sub1 = { minimumScore = 0/0,", "(level/meditation/meditation)",
     "minimumScore = "},

    // The sandalwood grove: no mentor, no gardener, an order of a billion products, speeds
    // and intervals that are none.
    {"GroveWithoutMentor", "Sandalwood", 0, kGroveTier1, "Mentor(mentor)",
     "local noMentor = mentor", "level/sandalwood/sandalwood", "the scripts make no Mentor"},
    {"GroveWithoutGardener", "Sandalwood", 0, kGrove, "GardenerJade {", "local noGardener = {",
     "level/sandalwood/sandalwood", "the scripts make no GardenerJade"},
    {"GroveBillionOrder", "Sandalwood", 0, kGrove, "CommandSize = { min = 2, max = 4 }",
     "CommandSize = { min = 0, max = 1e9 }", "level/sandalwood/sandalwood",
     "Mentor.CommandSize.max = 1e+09 is outside"},
    {"GroveSpeedsOfNoNumber", "Sandalwood", 0, kGrove,
     "Fruits = { MinVelocity = { x = 0, y = 70, z = 0 }",
     "Fruits = { MinVelocity = { x = 0/0, y = 1e30, z = -1e30 }", "level/sandalwood/sandalwood",
     "Fruits.MinVelocity.y = 1e+30 is outside"},
    {"GroveGardenerOfNoSpeed", "Sandalwood", 0, kGrove, "VelocityXPercentaje = 0.14",
     "VelocityXPercentaje = 0/0", "level/sandalwood/sandalwood",
     "GardenerJade.VelocityXPercentaje = "},
    {"GroveIntervalsBeyondMeasure", "Sandalwood", 0, kGrove,
     "CreationInterval = { min = 650, max = 1300 }", "CreationInterval = { min = -5, max = 1e30 }",
     "level/sandalwood/sandalwood", "CreationInterval.max = 1e+30 is outside"},
    {"GroveEndlessClock", "Sandalwood", 2, kProperties,
     "bgm = \"audio/music/spa3.ogg\",\n    duration = 90,",
     "bgm = \"audio/music/spa3.ogg\",\n    duration = 1e12,", "(level/sandalwood/sandalwood)",
     "duration = 1e+12 is outside"},
    {"GroveRewardBeyondMeasure", "Sandalwood", 0, kGrove, "SetRewardPerCombo(2)",
     "SetRewardPerCombo(1e30)", "level/sandalwood/sandalwood.lua:26",
     "SetRewardPerCombo argument 1 = 1e+30 is outside 0..50; 1 is used", ExpectReward<1>},
    {"GroveRewardByName", "Sandalwood", 0, kGrove, "SetRewardPerCombo(2)", "SetRewardPerCombo('x')",
     "level/sandalwood/sandalwood.lua:26",
     "SetRewardPerCombo argument 1 is a string, not a number; 1 is used", ExpectReward<1>},
    {"GroveRewardOfNothing", "Sandalwood", 0, kGrove, "SetRewardPerCombo(2)", "SetRewardPerCombo()",
     "level/sandalwood/sandalwood.lua:26",
     "SetRewardPerCombo argument 1 is a nil, not a number; 1 is used", ExpectReward<1>},
    {"GroveRewardByNameAfterAGoodOne", "Sandalwood", 0, kGroveTier1, "Mentor(mentor)",
     "Mentor(mentor) SetRewardPerCombo('x') SetRewardPerCombo(0/0)",
     "level/sandalwood/sandalwood1.lua:2", "SetRewardPerCombo argument 1 = ", ExpectReward<2>},
    {"GroveMentorByName", "Sandalwood", 0, kGroveTier1, "Mentor(mentor)", "Mentor('x')",
     "level/sandalwood/sandalwood", "Mentor argument 1 is a string, not a table"},
    {"GroveGardenerOfNothing", "Sandalwood", 0, kGrove, "GardenerJade {",
     "GardenerJade() local noGardener = {", "level/sandalwood/sandalwood",
     "GardenerJade argument 1 is a nil, not a table"},
    {"GroveTargetByName", "Sandalwood", 1, kProperties,
     "sub2 = { minimumScore = 10, expertScore = 22,",
     "sub2 = { minimumScore = {}, expertScore = 'x',", "(level/sandalwood/sandalwood)",
     "minimumScore is a table, not a number; 1e+07 is used", ExpectTargetOutOfReach},
    {"GroveTargetsOfNoNumber", "Sandalwood", 0, kProperties,
     "sub1 = { minimumScore = 6, expertScore = 14,",
     "sub1 = { minimumScore = 0/0, expertScore = -1e38,", "(level/sandalwood/sandalwood)",
     "minimumScore = ", ExpectTargetOutOfReach},

    // The dressing room: its picture missing, its tables of the wrong types.
    {"DressingRoomWithoutPicture", "CustomizeJadeGame", 0, "level/customization/background.jpg",
     nullptr, nullptr, "level/customization/background.jpg", "is missing"},
    {"DressingSwatchesOfNoList", "CustomizeJadeGame", 0, kDressing, "swatchColors = {",
     "swatchColors = 5, unused = {", "level/customization/customize",
     "DressItemPalette.swatchColors is a number, not a table"},
    {"DressingItemsByName", "CustomizeJadeGame", 0, kDressing, "dressItems = {",
     "dressItems = \"none\", unused = {", "level/customization/customize",
     "CustomizableJade.dressItems is a string, not a table"},
    {"DressingPlaceByName", "CustomizeJadeGame", 0, kDressing, "x = 362, y = 24",
     "x = \"a\", y = 24", "level/customization/customize",
     "DressItemPalette.x is a string, not a number"},
    {"DressingThousandsOfThumbs", "CustomizeJadeGame", 0, kDressing, "thumbList = Thumbs(1),",
     "thumbList = Thumbs(10000),", "level/customization/customize", "thumbList has 10000 entries"},
    {"DressingThousandsOfSwatches", "CustomizeJadeGame", 0, kDressing,
     "swatchColors = {\n        { color = 0xf2e4d0",
     "swatchColors = (function() local t = {} for i = 1, 10000 do "
     "table.insert(t, { color = i }) end return t end)(),\n    unused = {\n        { color = "
     "0xf2e4d0",
     "level/customization/customize", "swatchColors lists more than 6 swatches"},
    {"DressingMatrixOfNoNumber", "CustomizeJadeGame", 0, kDressing,
     "colormatrix = { brightness = -0.25 }", "colormatrix = { brightness = 0/0 }",
     "level/customization/customize", "colormatrix.brightness is no number"},
};

class HostileMiniGameTest : public EngineStateTest, public ::testing::WithParamInterface<Damage>
{
protected:
    void TearDown() override { mSession.Stop(); }

    // Plays the running minigame with its player to its results.
    void PlayToResults(const Damage& damage)
    {
        Core::WindowScript::Get()->DoLuaString(TString::Printf("SetDuration(%d)", kPlaySeconds));
        MiniGamePlayers players;
        const Core::ActivityInfo* info = SpaSession::GetActivities()->FindActivityInfo(damage.key);
        ASSERT_NE(info, nullptr);
        ActivityPlayer* player = players.Find(*info);
        ASSERT_NE(player, nullptr);
        const ActivityResult result = MiniGameDriver(mSession, *player).Play();
        ASSERT_TRUE(result.finished) << result.error;
        EXPECT_TRUE(std::isfinite(result.score));
        EXPECT_GE(result.score, 0.0f);
        EXPECT_LE(result.score, Core::ScoreRecord::kMostScore);
    }

    // Closes the dressing room as its Close button does.
    void CloseDressingRoom()
    {
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(mSession.Update());
        Core::WindowScript::Get()->DoLuaString("Close()");
        const int64_t start = mSession.GetGameTime();
        while (Core::KindCast<CustomizationMinigame::CustomizeJadeGame>(
                   SpaSession::GetActivities()->GetCurrentActivity()) != nullptr &&
               mSession.GetGameTime() - start < kMostCloseMs)
            ASSERT_TRUE(mSession.Update());
        EXPECT_EQ(Core::KindCast<CustomizationMinigame::CustomizeJadeGame>(
                      SpaSession::GetActivities()->GetCurrentActivity()),
                  nullptr);
    }

    // Every field a minigame writes holds what the record's readers accept.
    static void ExpectTheRecordSane()
    {
        const Core::GameUserData& record = Core::BaseGame::Instance()->GetUserData();
        for (int i = 0; i < Core::GameUserData::kMiniGameCount; ++i) {
            const float best = record.GetMiniGameBest(static_cast<Core::MiniGame>(i));
            EXPECT_TRUE(std::isfinite(best)) << i;
            EXPECT_GE(best, -1.0f) << i;
            EXPECT_LE(best, Core::ScoreRecord::kMostScore) << i;
        }
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_GE(record.GetTreatmentStock(kind), 0) << kind;
            EXPECT_LE(record.GetTreatmentStock(kind), MixerMinigame::MixerResult::kStockCap);
        }
        EXPECT_GE(record.GetIncenseStock(), 0);
        EXPECT_LE(record.GetIncenseStock(), SandalwoodMinigame::Sandalwood::kIncenseCap);
    }

    // The line that names the place holds the fragment.
    static void ExpectTheLogNamesThePlace(const Damage& damage)
    {
        const std::string log = DamagedContent::Log();
        EXPECT_TRUE(DamagedContent::LogHasLine(log, damage.named, damage.logged)) << log;
    }

    DamagedContent mContent;
    SpaSession mSession;
};

// Each damage played on every tier of its minigame, each on a fresh session and started
// as the level selector starts it; the damage's own tier (the one its damage reaches) says
// so in the log.
TEST_P(HostileMiniGameTest, EveryTierEndsTheRecordStaysSaneAndTheLogNamesThePlace)
{
    const Damage& damage = GetParam();
    ASSERT_TRUE(mContent.Damage(damage.file, damage.find, damage.replace));
    DamagedContent::LimitScriptsBySteps();
    const bool dressing = std::string(damage.key) == "CustomizeJadeGame";
    for (int32_t tier = 0; tier < (dressing ? 1 : kTiers); ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier + 1));
        SpaSession::Options options;
        options.content = mContent.GetRoot();
        std::string error;
        ASSERT_TRUE(mSession.Start(options, error)) << error;
        ASSERT_TRUE(mSession.StartActivity(
            damage.key, tier,
            [dressing] {
                Core::ActivityManager* activities = SpaSession::GetActivities();
                return dressing ? Core::KindCast<CustomizationMinigame::CustomizeJadeGame>(
                                      activities->GetCurrentActivity()) != nullptr
                                : MiniGameDriver::GetMiniGame() != nullptr;
            },
            error))
            << error;
        if (dressing)
            CloseDressingRoom();
        else
            PlayToResults(damage);
        ExpectTheRecordSane();
        if (auto* mixer = Core::KindCast<MixerMinigame::Mixer>(MiniGameDriver::GetMiniGame())) {
            // What the game earned is what the stocks got, within their cap.
            EXPECT_LE(mixer->GetTreatmentMultiplier(), MixerMinigame::Mixer::kMultiplierRange.high);
            const Core::GameUserData& record = Core::BaseGame::Instance()->GetUserData();
            EXPECT_EQ(record.GetTreatmentStock(0), std::min(mixer->GetEarnedTreatments(0),
                                                            MixerMinigame::MixerResult::kStockCap));
        }
        if (tier == damage.tier) {
            ExpectTheLogNamesThePlace(damage);
            if (damage.check != nullptr && MiniGameDriver::GetMiniGame() != nullptr)
                damage.check(*MiniGameDriver::GetMiniGame());
        }
        mSession.Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, HostileMiniGameTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace YOLT::Velmora
