// The garden room (the first spa, assets/level/spa1/) as the game reads it: its map script
// read with recording stand-ins of the functions it calls, its floor through the level's
// path planner, and its first day started on the spa harness with the game's own
// catalogue, property tables and configuration scripts (the day asks for the tutorial).

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/WindowClasses.h"
#include "game/core/activity/SandClock.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/nav/GraphSearchDijkstra.h"
#include "game/core/nav/NavGraph.h"
#include "game/core/nav/NavGraphLoader.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndGame.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/navigation/PathPlanner.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/Station.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/DiskFixture.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::GraphNavigation::GraphEdge;
using Core::GraphNavigation::GraphSearchDijkstra;
using Core::GraphNavigation::NavGraph;
using Core::GraphNavigation::NavGraphLoader;

constexpr const char* kMapScript = "level/spa1/spa1.lua";
constexpr const char* kFloor = "level/spa1/spa1.xml";
constexpr int kFloorNodes = 28;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A hand-written content file.
std::string ReadAsset(const std::string& path)
{
    return ReadFile(std::string(VELMORA_SOURCE_DIR) + "/assets/" + path);
}

// A picture the build made from the art's sources.
std::string ReadBuiltAsset(const std::string& path)
{
    return ReadFile(std::string(VELMORA_BINARY_DIR) + "/assets/" + path);
}

// The built picture at path as content of the harness; a test failure when it is missing.
void AddBuiltAsset(SpaHarness::Options& options, const char* path)
{
    options.content.emplace_back(path, ReadBuiltAsset(path));
    EXPECT_FALSE(options.content.back().second.empty()) << path;
}

// Stand-ins for every function the map script calls: each writes a line of gRecord.
//   graph FILE | entry NODE | janitorEntry X Y
//   station CREATOR NODE | queue NODE (a cash register's customer nodes, in order)
//   worker CREATOR REST_NODE
//   shelf TEXTURE X Y | jar TYPE ENHANCED X Y
constexpr const char* kRecorders = R"(
gRecord = ""
local function Note(line) gRecord = gRecord .. line .. "\n" end
function LoadNavigationGraph(file) Note("graph " .. file) end
function SetCustomerEntryNodes(list)
    for i = 1, table.getn(list) do Note("entry " .. list[i].node) end
end
function SetJanitorEntryPoint(x, y) Note("janitorEntry " .. x .. " " .. y) end
local function Station(creator)
    return function(t)
        Note("station " .. creator .. " " .. t.node)
        if t.customerNodes then
            for i = 1, table.getn(t.customerNodes) do Note("queue " .. t.customerNodes[i]) end
        end
    end
end
local function Worker(creator)
    return function(t) Note("worker " .. creator .. " " .. t.restNode) end
end
function TreatmentBin(t) Note("shelf " .. t.textureName .. " " .. t.x .. " " .. t.y) end
function Treatment(t)
    Note("jar " .. t.type .. " " .. tostring(t.enhanced == true) .. " " .. t.x .. " " .. t.y)
end
StationWaitingChair = Station("StationWaitingChair")
StationChangingRoomIn = Station("StationChangingRoomIn")
StationChangingRoomOut = Station("StationChangingRoomOut")
StationMassageTable = Station("StationMassageTable")
StationTreatmentTable = Station("StationTreatmentTable")
StationShower = Station("StationShower")
StationCashRegister = Station("StationCashRegister")
Jade = Worker("Jade")
Janitor = Worker("Janitor")
)";

struct Jar
{
    int type = -1;
    bool enhanced = false;
    float x = 0.0f;
    float y = 0.0f;
};

struct MapRecord
{
    std::string graph;
    std::vector<int> entries;
    std::vector<std::string> stations; // creator names in script order
    std::vector<int> stationNodes;
    std::vector<int> queueNodes;
    std::vector<std::string> workers;
    std::vector<int> restNodes;
    float janitorX = -1.0f;
    float janitorY = -1.0f;
    std::string shelf; // the treatment shelf's picture
    float shelfX = -1.0f;
    float shelfY = -1.0f;
    std::vector<Jar> jars;

    // Every node a walker is sent to or starts from.
    std::vector<int> UsedNodes() const
    {
        std::set<int> nodes(entries.begin(), entries.end());
        nodes.insert(stationNodes.begin(), stationNodes.end());
        nodes.insert(queueNodes.begin(), queueNodes.end());
        nodes.insert(restNodes.begin(), restNodes.end());
        return {nodes.begin(), nodes.end()};
    }
};

MapRecord ParseRecord(const std::string& text)
{
    MapRecord record;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "graph") {
            words >> record.graph;
        } else if (what == "entry") {
            record.entries.emplace_back();
            words >> record.entries.back();
        } else if (what == "janitorEntry") {
            words >> record.janitorX >> record.janitorY;
        } else if (what == "station") {
            record.stations.emplace_back();
            record.stationNodes.emplace_back();
            words >> record.stations.back() >> record.stationNodes.back();
        } else if (what == "queue") {
            record.queueNodes.emplace_back();
            words >> record.queueNodes.back();
        } else if (what == "shelf") {
            words >> record.shelf >> record.shelfX >> record.shelfY;
        } else if (what == "jar") {
            Jar jar;
            std::string enhanced;
            words >> jar.type >> enhanced >> jar.x >> jar.y;
            jar.enhanced = enhanced == "true";
            record.jars.push_back(jar);
        } else if (what == "worker") {
            record.workers.emplace_back();
            record.restNodes.emplace_back();
            words >> record.workers.back() >> record.restNodes.back();
        }
    }
    return record;
}

// A walker for the path planner (it only reads the walker's position when asked to).
class Walker : public Core::MovableEntity
{
public:
    Walker() : MovableEntity(TSprite::Create(0)) {}
};

class GardenRoomTest : public EngineStateTest
{
protected:
    // Runs the map script with the recorders and loads the floor it names.
    void ReadMap()
    {
        TEngineFixture engine;
        ASSERT_TRUE(engine.Start());
        TScript& script = engine.WindowScript();
        script.DoLuaString(kRecorders);
        script.DoLuaString(ReadAsset(kMapScript).c_str());
        script.DoLuaString("return gRecord", -1, 1);
        mMap = ParseRecord(script.PopString().CStr());
        engine.Stop();
        ASSERT_EQ(mMap.graph, kFloor);
        const std::string floor =
            DiskFixture(std::string(VELMORA_SOURCE_DIR) + "/assets/" + kFloor);
        NavGraphLoader().Load(floor.c_str(), mGraph);
        ASSERT_EQ(mGraph.GetNodeCount(), kFloorNodes);
    }

    MapRecord mMap;
    NavGraph mGraph;
};

TEST_F(GardenRoomTest, TheMapPlacesTheDaysStationsAndStaffOnNodesOfItsFloor)
{
    ReadMap();
    EXPECT_EQ(mMap.stations,
              (std::vector<std::string>{
                  "StationWaitingChair", "StationWaitingChair", "StationWaitingChair",
                  "StationChangingRoomIn", "StationChangingRoomOut", "StationMassageTable",
                  "StationTreatmentTable", "StationShower", "StationCashRegister"}));
    EXPECT_EQ(mMap.workers, (std::vector<std::string>{"Jade", "Janitor"}));
    // The register: where the customer pays and its three queue places (capacity 2, and 3
    // with the upgrade on sale from the fourth day).
    EXPECT_EQ(mMap.queueNodes.size(), 4u);
    // Two entries, node 0 (where the villain leaves) among them.
    ASSERT_EQ(mMap.entries.size(), 2u);
    EXPECT_NE(mMap.entries[0], mMap.entries[1]);
    EXPECT_NE(std::find(mMap.entries.begin(), mMap.entries.end(), 0), mMap.entries.end());
    EXPECT_GE(mMap.janitorX, 0.0f);
    EXPECT_GE(mMap.janitorY, 0.0f);
    for (int node : mMap.UsedNodes())
        EXPECT_TRUE(mGraph.HasNode(node)) << "node " << node;
    // No two stations share a node, nor a queue place a station's node.
    std::set<int> places(mMap.stationNodes.begin(), mMap.stationNodes.end());
    places.insert(mMap.queueNodes.begin(), mMap.queueNodes.end());
    EXPECT_EQ(places.size(), mMap.stationNodes.size() + mMap.queueNodes.size());
}

TEST_F(GardenRoomTest, TheTreatmentShelfHoldsAJarOfEachTreatmentPlainAndEnhanced)
{
    ReadMap();
    // The shelf's animation, as the room's asset list names it.
    EXPECT_EQ(mMap.shelf, "common/stations/treatments/bin");
    EXPECT_NE(ReadAsset("level/spa1/spa1_asset.lua").find('"' + mMap.shelf + '"'),
              std::string::npos);
    ASSERT_EQ(mMap.jars.size(), 6u);
    std::set<std::pair<int, bool>> kinds;
    for (const Jar& jar : mMap.jars) {
        kinds.insert({jar.type, jar.enhanced});
        // On the shelf's top: within its width, above its foot.
        EXPECT_LE(std::abs(jar.x - mMap.shelfX), 40.0f) << jar.type;
        EXPECT_LT(jar.y, mMap.shelfY) << jar.type;
        EXPECT_GT(jar.y, mMap.shelfY - 72.0f) << jar.type;
    }
    EXPECT_EQ(kinds.size(), 6u) << "each treatment once plain and once enhanced";
    for (const char* picture : {"mud", "citric", "seaweed", "chocolate", "aloe", "butter"}) {
        const std::string name = std::string("common/stations/treatments/") + picture + ".png";
        EXPECT_NE(ReadAsset("level/spa1/spa1_asset.lua").find('"' + name + '"'), std::string::npos)
            << name;
    }
}

TEST_F(GardenRoomTest, EveryPassageOfTheFloorGoesBothWaysAtPlainCost)
{
    ReadMap();
    int edges = 0;
    for (int32_t node = 0; node < mGraph.GetNodeCount(); ++node) {
        EXPECT_EQ(mGraph.GetNode(node).position.z, 1.0f) << "node " << node;
        for (const GraphEdge& edge : mGraph.GetEdges(node)) {
            ++edges;
            EXPECT_EQ(edge.cost, 1.0) << edge.from << " -> " << edge.to;
            EXPECT_FALSE(mGraph.IsUniqueEdge(edge.to, edge.from))
                << "no way back from " << edge.to << " to " << edge.from;
        }
    }
    EXPECT_EQ(edges, 70);
}

TEST_F(GardenRoomTest, ThePathPlannerFindsAWalkBetweenEveryTwoPlacesTheDayUses)
{
    ReadMap();
    Walker walker;
    const PathPlanner planner(walker, &mGraph);
    const std::vector<int> used = mMap.UsedNodes();
    for (int from : used) {
        for (int to : used) {
            if (from == to)
                continue;
            const TVec3& start = mGraph.GetNode(from).position;
            const TVec3& goal = mGraph.GetNode(to).position;
            std::vector<TVec3> points;
            ASSERT_TRUE(planner.PlanPath(start, goal, points)) << from << " -> " << to;
            ASSERT_FALSE(points.empty()) << from << " -> " << to;
            EXPECT_EQ(points.back(), goal) << from << " -> " << to;
            // The search reached the goal over the floor's edges (an unreached goal has
            // no cost and a path of the goal alone).
            GraphSearchDijkstra search(mGraph, from, to);
            EXPECT_GT(search.GetCostToTarget(), 0.0) << from << " -> " << to;
            const std::vector<int32_t> path = search.GetPathToTarget();
            ASSERT_GE(path.size(), 2u) << from << " -> " << to;
            EXPECT_EQ(path.front(), from);
            EXPECT_EQ(path.back(), to);
        }
    }
}

using GardenRoomDayTest = EngineStateTest;

// A spa's first day as the game has it (the garden room's unless told): the catalogue,
// the property tables, the configuration scripts, the room's map and day scripts and the
// station pictures, which set where each station stands by its node.
SpaHarness::Options FirstDayContent(const std::string& spa = "spa1")
{
    SpaHarness::Options options;
    const std::string room = "level/" + spa + "/" + spa;
    for (const std::string& file :
         {std::string("scripts/activities/activities.lua"),
          std::string("scripts/activities/activityinitialization.lua"),
          std::string("level/stationconfiguration.lua"), std::string("level/peoplevelocity.lua"),
          room + ".lua", room + ".xml", room + "1.lua"})
        options.content.emplace_back(file, ReadAsset(file));
    for (const char* picture :
         {"common/stations/waitingchair/1.png", "common/stations/changingroomin/1_robes_3.png",
          "common/stations/changingroomin/1_door_open.png", "common/stations/massagetable/1.png",
          "common/stations/changingroomout/1.png",
          "common/stations/changingroomout/1_door_open.png", "common/stations/treatmenttable/1.png",
          "common/stations/shower/1.png", "common/stations/cashregister/1.png"})
        AddBuiltAsset(options, picture);
    return options;
}

TEST_F(GardenRoomDayTest, TheFirstDayLoadsWithTheGamesOwnCatalogueAndScripts)
{
    SpaHarness::Options options = FirstDayContent();
    SpaHarness harness;
    ASSERT_TRUE(harness.Start(options));
    BaseLevel* level = harness.StartLevel("spa1", 0);
    ASSERT_NE(level, nullptr);

    // The property tables.
    EXPECT_EQ(level->GetBackgroundImageName(), TString("level/spa1/bg"));
    EXPECT_EQ(level->GetMusic(), TString("audio/music/spa1.ogg"));
    EXPECT_EQ(level->GetDuration(), 120);
    EXPECT_EQ(level->GetScore().GetMinimumScore(), 225.0f);
    EXPECT_EQ(level->GetScore().GetExpertScore(), 260.0f);
    EXPECT_TRUE(level->HasTutorial());
    // The configuration scripts.
    const StationConfigurationTable& stations = StationConfigurationTable::Instance();
    EXPECT_EQ(stations.GetBaseConfiguration(StationClass::MassageTable).basePrice, 20.0f);
    EXPECT_EQ(stations.GetBaseConfiguration(StationClass::ChangingRoomIn).baseCapacity, 3);
    EXPECT_EQ(stations.GetBaseConfiguration(StationClass::CashRegister).baseCapacity, 2);
    EXPECT_EQ(level->GetVelocities().GetJadeVelocity(), TVec3(260.0f, 210.0f, 1.0f));
    // The map and the day, as far as the level's own functions reach.
    EXPECT_EQ(level->GetNavigationGraph().GetNodeCount(), kFloorNodes);
    EXPECT_EQ(level->GetEntryNodes().GetNodes(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(level->GetJanitorEntryPoint().x, 10.0f);
    EXPECT_EQ(level->GetJanitorEntryPoint().y, 562.0f);
    EXPECT_EQ(BaseLevel::GetCustomerPatienceTime(), 1500);
    EXPECT_EQ(harness.Engine().Log().find("nav:"), std::string::npos) << harness.Engine().Log();

    // The scripts fail only where they call a creator or registration the spa's
    // stations, workers and customers bring, while those are not there yet.
    const std::set<std::string> toCome = {"StationWaitingChair",
                                          "StationChangingRoomIn",
                                          "StationChangingRoomOut",
                                          "StationMassageTable",
                                          "StationTreatmentTable",
                                          "TreatmentBin",
                                          "Treatment",
                                          "StationShower",
                                          "StationCashRegister",
                                          "Jade",
                                          "Janitor",
                                          "SetSpawnTimeRanges",
                                          "RegisterCustomerHippie",
                                          "RegisterCustomerMetrosexual"};
    std::istringstream log(harness.Engine().Log());
    for (std::string line; std::getline(log, line);) {
        if (line.find("Lua error") == std::string::npos)
            continue;
        const size_t open = line.find("attempt to call global `");
        const size_t name = open + 24;
        const size_t close = line.find('\'', name);
        ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << line;
        EXPECT_EQ(toCome.count(line.substr(name, close - name)), 1u) << line;
    }
    // The stations made so far stand with their feet where the room's picture has room for
    // them (the chairs on the teal rug, the booths against the back wall, the massage table
    // on the pink rug, the treatment table beside it, the shower against the back wall, the
    // till at the front right), and their workers' spots are nodes.
    struct Placement
    {
        int32_t kind;
        float x, y;
    };
    const Placement placements[] = {{0, 65, 368},  {0, 150, 368}, {0, 235, 368},
                                    {1, 95, 264},  {8, 705, 264}, {3, 440, 405},
                                    {5, 570, 405}, {6, 350, 225}, {9, 640, 500}};
    std::vector<Placement> expected;
    for (const Placement& place : placements) {
        const bool made = std::any_of(
            level->GetStations().begin(), level->GetStations().end(),
            [&place](const Station* station) { return station->GetStationType() == place.kind; });
        if (made)
            expected.push_back(place);
    }
    size_t checked = 0;
    for (const Station* station : level->GetStations()) {
        const auto match =
            std::find_if(expected.begin(), expected.end(), [station](const Placement& place) {
                return place.kind == station->GetStationType() &&
                       std::abs(place.x - station->GetPosition().x) < 0.5f &&
                       std::abs(place.y - station->GetPosition().y) < 0.5f;
            });
        if (match == expected.end())
            continue;
        ++checked;
        const TVec3 spot = station->GetWorkerSpot();
        const int32_t node = level->GetNavigationGraph().GetClosestNode(spot);
        EXPECT_EQ(level->GetNavigationGraph().GetNode(node).position, spot);
    }
    EXPECT_EQ(checked, expected.size());

    // The first day teaches: its entry story is handed out on the first update (this
    // content has no story window), then its tutorial begins, and the day and its clock
    // wait for the tutorial (whose windows this content lacks too).
    harness.RunUpdates(250); // two seconds
    EXPECT_EQ(harness.GetLevel(), level);
    EXPECT_TRUE(level->IsStoryShown());
    EXPECT_NE(level->GetTutorialManager(), nullptr);
    EXPECT_FALSE(level->IsRunning()) << "no day under the tutorial";
    EXPECT_EQ(level->GetRemaining(), 118) << "the day's clock is not started";
}

using SpaGameWindowTest = EngineStateTest;

TEST_F(SpaGameWindowTest, TheGameWindowHoldsTheRoomTheHudTextsAndTheMenuButton)
{
    TEngineFixture engine;
    engine.WriteContent("scripts/windows/wndgame.lua", ReadAsset("scripts/windows/wndgame.lua"));
    ASSERT_TRUE(engine.Start());
    Core::RegisterWindowClasses([&engine](const TString& name, TWindowCreator creator) {
        engine.Windows().RegisterWindowType(name, creator);
    });
    TModalWindow* root = engine.Windows().GetRootWindow();
    engine.Windows().RunScriptFile(root, "scripts/windows/wndgame.lua");
    engine.Step(16);

    TWindow* parent = root->FindChild("WndGameParent");
    ASSERT_NE(parent, nullptr);
    EXPECT_NE(KindCast<TImage>(parent->FindChild("yoltBackground")), nullptr);
    EXPECT_NE(KindCast<Core::WndGame>(parent->FindChild("game")), nullptr);
    for (const char* name : {BaseLevel::kScoreText, BaseLevel::kScoreCentsText,
                             BaseLevel::kTargetScoreText, BaseLevel::kExpertScoreText})
        EXPECT_NE(KindCast<TText>(root->FindChild(name)), nullptr) << name;
    EXPECT_NE(KindCast<Core::YoltButton>(root->FindChild(BaseLevel::kMenuButton)), nullptr);
}

// Where the first station of the kind stands across the level (its x), or 0 with a test
// failure when the level has none.
float StandsAt(const BaseLevel& level, StationKind kind)
{
    for (const Station* station : level.GetStations()) {
        if (station->GetKind() == kind)
            return station->GetPosition().x;
    }
    ADD_FAILURE() << "no station of kind " << ToNumber(kind);
    return 0.0f;
}

// The tutorial's notes that send its guest to a changing room, or call the Janitor to one,
// say which of the garden room's two booths they mean, by the side it stands on: the booth
// that robes her and the one that dresses her again look much alike, and the other one
// refuses her with no more sign than the note coming back. The garden room's first day is
// the only spa day with the tutorial, so the sides hold wherever the notes show.
TEST_F(GardenRoomDayTest, TheTutorialsNotesSayWhichChangingRoomTheyMean)
{
    const std::string properties = ReadAsset("scripts/activities/activityinitialization.lua");
    const size_t garden = properties.find("spa1_props");
    const size_t harbour = properties.find("spa2_props");
    const size_t mixer = properties.find("MixerProps");
    const size_t firstTutorial = properties.find("tutorial = true");
    ASSERT_NE(mixer, std::string::npos);
    EXPECT_TRUE(garden < firstTutorial && firstTutorial < harbour);
    EXPECT_GT(properties.find("tutorial = true", firstTutorial + 1), mixer)
        << "no other spa day has the tutorial";

    SpaHarness::Options options = FirstDayContent();
    options.content.emplace_back("strings.xml", ReadAsset("strings.xml"));
    SpaHarness harness;
    ASSERT_TRUE(harness.Start(options));
    BaseLevel* level = harness.StartLevel("spa1", 0);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->HasTutorial());
    const bool robesOnTheLeft = StandsAt(*level, StationKind::ChangingRoomIn) <
                                StandsAt(*level, StationKind::ChangingRoomOut);
    const struct
    {
        const char* key;
        StationKind booth;
    } notes[] = {{"reminder_tutorial_1", StationKind::ChangingRoomIn},
                 {"reminder_tutorial_16", StationKind::ChangingRoomIn},
                 {"reminder_tutorial_17", StationKind::ChangingRoomOut},
                 {"reminder_tutorial_18", StationKind::ChangingRoomOut}};
    for (const auto& note : notes) {
        const bool left = (note.booth == StationKind::ChangingRoomIn) == robesOnTheLeft;
        const std::string text = harness.Engine().Strings().GetString(note.key).CStr();
        SCOPED_TRACE(std::string(note.key) + ": " + text);
        EXPECT_NE(text.find(left ? "on the left" : "on the right"), std::string::npos);
        EXPECT_EQ(text.find(left ? "on the right" : "on the left"), std::string::npos);
    }
}

// Every spa stands its booths as the garden room does, the robes on the left and the
// street clothes on the right: the sides the tutorial's notes teach hold in each, so the
// player sends her guests to the booth she learned in every room that comes after.
TEST_F(GardenRoomDayTest, EverySpaStandsItsChangingRoomsOnTheSidesTheTutorialTaught)
{
    for (int number = 1; number <= 10; ++number) {
        const std::string spa = "spa" + std::to_string(number);
        SCOPED_TRACE(spa);
        SpaHarness harness;
        ASSERT_TRUE(harness.Start(FirstDayContent(spa)));
        BaseLevel* level = harness.StartLevel(spa.c_str(), 0);
        ASSERT_NE(level, nullptr);
        EXPECT_LT(StandsAt(*level, StationKind::ChangingRoomIn),
                  StandsAt(*level, StationKind::ChangingRoomOut));
    }
}

// The reminders' notes and the tutorial's pop-up, placed as the level places them with
// the game's own scripts and pictures, leave the hourglass in sight: the player reads the
// time left while a note is up. The day's own notices (the time is up, the last guests)
// stand left of the hourglass, clear of it, of the menu button and of the hints' corner.
TEST_F(GardenRoomDayTest, TheNotesLeaveTheHourglassInSight)
{
    SpaHarness::Options options;
    for (const char* file :
         {"level/guiconfiguration.lua", "scripts/windows/wndreminder.lua",
          "scripts/windows/notepanel.lua", "scripts/windows/wndtutorialpopup.lua",
          "scripts/windows/wndspatimeup.lua", "scripts/windows/wndspalastguests.lua",
          "scripts/windows/wndgame.lua"})
        options.content.emplace_back(file, ReadAsset(file));
    for (const char* picture : {"common/gui/note_panel.png", "common/gui/sand_clock.png"})
        AddBuiltAsset(options, picture);
    SpaHarness harness;
    ASSERT_TRUE(harness.Start(options));
    BaseLevel* level = harness.StartLevel("garden", 0);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->GetSandClock(), nullptr);
    // The glass is placed by its centre.
    std::shared_ptr<TTexture> picture = TTexture::Get("common/gui/sand_clock.png");
    ASSERT_NE(picture, nullptr);
    const TVec3 centre = level->GetSandClock()->GetPosition();
    TRect glass;
    glass.left = static_cast<int>(centre.x) - picture->GetWidth() / 2;
    glass.right = glass.left + picture->GetWidth();
    glass.top = static_cast<int>(centre.y) - picture->GetHeight() / 2;
    glass.bottom = glass.top + picture->GetHeight();
    ASSERT_GT(centre.x, 0.0f);

    WindowReminderView().ShowReminder("Drag her to a free chair.");
    level->StartTutorialManager().OnEvent(TutorialEvent::WantsChangingRoom, nullptr);
    TModalWindow* top = harness.Engine().Windows().GetTopModal();
    // Each in the top right corner: the note at (790 - its width, 10), the pop-up 20 from
    // the right and top edges.
    const struct
    {
        const char* name;
        int right, top;
    } corners[] = {{"WndReminder", 790, 10}, {"WndTutorialPopUp", 780, 20}};
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner.name);
        TWindow* note = top->FindChild(corner.name);
        ASSERT_NE(note, nullptr);
        const TRect place = note->GetScreenRect();
        EXPECT_EQ(place.right, corner.right);
        EXPECT_EQ(place.top, corner.top);
        EXPECT_TRUE(place.IsApartFrom(glass)) << "note " << place.left << ".." << place.right
                                              << ", glass " << glass.left << ".." << glass.right;
    }

    const TRect hint = top->FindChild(WindowReminderView::kWindowName)->GetScreenRect();
    TModalWindow* root = harness.Engine().Windows().GetRootWindow();
    harness.Engine().Windows().RunScriptFile(root, "scripts/windows/wndgame.lua");
    TWindow* menu = root->FindChild(BaseLevel::kMenuButton);
    ASSERT_NE(menu, nullptr);
    for (const char* script :
         {"scripts/windows/wndspatimeup.lua", "scripts/windows/wndspalastguests.lua"}) {
        SCOPED_TRACE(script);
        harness.Engine().Windows().RunScriptFile(top, script);
        TWindow* notice = top->FindChild(WindowReminderView::kWindowName);
        ASSERT_NE(notice, nullptr);
        const TRect place = notice->GetScreenRect();
        EXPECT_LE(place.right, glass.left) << "left of the hourglass";
        EXPECT_TRUE(place.IsApartFrom(menu->GetScreenRect())) << "clear of the menu button";
        EXPECT_TRUE(place.IsApartFrom(hint)) << "clear of the hints' corner";
        EXPECT_EQ(place.top, WindowReminderView::kTop);
        std::unique_ptr<TWindow> gone = notice->GetParent()->RemoveChild(notice);
    }
}

} // namespace
} // namespace YOLT::Velmora
