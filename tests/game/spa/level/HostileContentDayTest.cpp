// Days played by the bot on damaged content: a floor that is missing, empty or garbage, a
// station at a node the floor lacks or with an offset that is no number, a room without
// its till, walking speeds that are no number, a missing or broken asset list. Each day
// either ends (its results show) or, when its floor cannot be walked or its assets cannot
// be listed, never starts and the player is back at the level selector; either way the
// log names the file at fault. A day's script that calls the string library with a
// pattern that backtracks for ages is stopped by the script budget and the day plays.

#include "engine/ui/window/TModalWindow.h"
#include "tests/game/content/DamagedContent.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SpaBot.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

constexpr const char* kGardenRoom = "spa1";
constexpr const char* kRoomScript = "level/spa1/spa1.lua";
constexpr const char* kRoomBase = "level/spa1/spa1";
constexpr const char* kRoomFloor = "level/spa1/spa1.xml";
constexpr const char* kVelocities = "level/peoplevelocity.lua";
constexpr const char* kCommonAssets = "level/common_assets.lua";
constexpr const char* kSecondDayScript = "level/spa1/spa12.lua";
constexpr const char* kSecondDaysLastCustomers = "RegisterCustomerOldLadie { count = 2 }";
constexpr const char* kFirstChair =
    "StationWaitingChair { EntityName = \"WaitingChair1\", node = 3, dispX = 0, dispY = -0.619 }";
// A refused day's way back to the level selector takes its fades, no more.
constexpr int64_t kMostBackMs = 10000;

// One damage to the game's content.
struct Damage
{
    const char* name;
    const char* file; // below assets/
    // Replaces the first `find` with `replace`; a null find writes replace as the whole
    // file, and a null replace as well removes the file.
    const char* find;
    const char* replace;
    bool dayStarts;
    // The log line naming the file: its name as the line gives it, and a fragment.
    const char* named;
    const char* logged;
};

const Damage kDamages[] = {
    {"FloorMissing", kRoomFloor, nullptr, nullptr, false, kRoomFloor, "the floor cannot be read"},
    {"FloorEmpty", kRoomFloor, nullptr, "", false, kRoomFloor, "the floor has no nodes"},
    {"FloorGarbage", kRoomFloor, nullptr, "\x01\x02 <<< not a floor", false, kRoomFloor,
     "the floor has no nodes"},
    {"FloorWithoutEdges", kRoomFloor, nullptr, "<Graph><Nodes><N X=\"1\" Y=\"2\"/></Nodes></Graph>",
     false, kRoomFloor, "the floor has no edges"},
    {"TillAtAMissingNode", kRoomScript, "node = 17,", "node = 999,", true, kRoomBase,
     "node 999 is not a node of the navigation graph"},
    {"StationOffsetNoNumber", kRoomScript, "node = 11, dispX = 0.738", "node = 11, dispX = 0/0",
     true, kRoomBase, "is no displacement"},
    {"NoTill", kRoomScript, "StationCashRegister {", "local noTill = {", true, kRoomBase,
     "are sent home"},
    {"WalkingSpeedsNoNumber", kVelocities, "CustomerHippie = { x = 120, y = 100 }",
     "CustomerHippie = { x = 0/0, y = -5 }", true, kVelocities, "CustomerHippie: x = "},
    {"ThousandsOfChairs", kRoomScript, kFirstChair,
     "for i = 1, 5000 do StationWaitingChair { EntityName = \"WaitingChair1\", node = 3, "
     "dispX = 0, dispY = -0.619 } end",
     true, kRoomBase, "a room holds at most"},
    // The HUD's script given places that are none after good ones: the dock and the clock
    // stand where the good calls put them.
    {"HudPlacesByNameAfterGoodOnes", "level/guiconfiguration.lua", "SetClock(488, 46)",
     "SetClock(488, 46) SetHudDock('x', 1e30) SetClock({}, 0/0)", true,
     "level/guiconfiguration.lua:9",
     "SetHudDock argument 1 is a string, not a number; 220 is used"},
    {"CommonAssetListMissing", kCommonAssets, nullptr, nullptr, false, kCommonAssets, "is missing"},
    // The second day's own list (the lists count days from 0).
    {"DayAssetListBroken", "level/spa1/spa11_asset.lua", nullptr, "LoadAssetsFromScript { {", false,
     "level/spa1/spa11_asset.lua", "failed"},
    {"RoomAssetListBroken", "level/spa1/spa1_asset.lua", nullptr, "LoadAssetsFromScript {", false,
     "level/spa1/spa1_asset.lua", "failed"},
    // After its customers, the day's script searches with a pattern that backtracks for
    // ages (2^40 tries): the budget stops the search, the day plays with its customers.
    {"DayScriptWithABacktrackingPattern", kSecondDayScript, kSecondDaysLastCustomers,
     "RegisterCustomerOldLadie { count = 2 }\n"
     "string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40))",
     true, "level/spa1/spa12.lua:9", DamagedContent::kStoppedBySteps},
};

class HostileContentDayTest : public EngineStateTest, public ::testing::WithParamInterface<Damage>
{
protected:
    void TearDown() override { mSession.Stop(); }

    static bool AtTheLevelSelector()
    {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild("WndLevelSelectorX") != nullptr;
    }

    DamagedContent mContent;
    SpaSession mSession;
};

// Every damage is played from the start of a fresh session, on the garden room's second
// day (its shop first), by the full bot.
TEST_P(HostileContentDayTest, TheDayEndsOrNeverStartsAndTheLogNamesTheFile)
{
    const Damage& damage = GetParam();
    ASSERT_TRUE(mContent.Damage(damage.file, damage.find, damage.replace));
    DamagedContent::LimitScriptsBySteps();
    SpaSession::Options options;
    options.content = mContent.GetRoot();
    std::string error;
    ASSERT_TRUE(mSession.Start(options, error)) << error;
    SpaBot bot = SpaBot::MakeFull();
    const DayResult result = DayPlayer(mSession, bot).Play(TString(kGardenRoom), 2);
    EXPECT_EQ(result.finished, damage.dayStarts) << result.error;
    if (!damage.dayStarts) {
        // The player is back where she chose the day, with nothing of it left running.
        for (int64_t waited = 0; waited < kMostBackMs && !AtTheLevelSelector();
             waited += SpaSession::kStepMs)
            mSession.Update();
        EXPECT_TRUE(AtTheLevelSelector());
        EXPECT_EQ(SpaSession::GetLevel(), nullptr);
    }
    // The line that names the file holds the fragment.
    const std::string log = DamagedContent::Log();
    EXPECT_TRUE(DamagedContent::LogHasLine(log, damage.named, damage.logged)) << log;
}

INSTANTIATE_TEST_SUITE_P(Damages, HostileContentDayTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace YOLT::Velmora
