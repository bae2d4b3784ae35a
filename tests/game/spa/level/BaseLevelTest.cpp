/*
 * Tests BaseLevel on the spa harness: each test starts a day from the catalogue by key and
 * sublevel through SpaHarness::StartLevel, then checks what the property tables, level scripts,
 * HUD, score and saved record make of it. The fixture starts the harness once in SetUp, and
 * HudText reads a text widget under the root window by name. The tests that change the global
 * ScreenTransform put a default one back through a local destructor, so later tests see the
 * unfitted screen. The result tests read GameUserData through BaseGame::Instance and reload the
 * stored user data through UserManager.
 */
#include "game/spa/level/BaseLevel.h"

#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/HighScoreEntry.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndReminder.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

class BaseLevelTest : public EngineStateTest
{
protected:
    // A failed start stops the test at once. Each test then starts its own level, and one test
    // starts the harness a second time with its own content.
    void SetUp() override { ASSERT_TRUE(mHarness.Start()); }

    // Returns "<missing>" when no child has that name or the child is not a TText, so an absent
    // widget fails against an expected "" rather than passing.
    std::string HudText(const char* name)
    {
        TWindow* window = mHarness.Engine().Windows().GetRootWindow()->FindChild(name);
        TText* text = KindCast<TText>(window);
        return text != nullptr ? text->GetText().CStr() : "<missing>";
    }

    SpaHarness mHarness;
};

TEST_F(BaseLevelTest, TheSpaRegistersItsLevelAndTheCatalogueBuildsIt)
{
    EXPECT_TRUE(Core::ActivityRegistry::Instance().IsRegistered("BaseLevel"));
    BaseLevel* level = mHarness.StartLevel("garden", 0);
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->GetClassName(), "BaseLevel");
    EXPECT_TRUE(level->IsKindOf(&Core::BaseActivity::TypeId));
    EXPECT_EQ(BaseLevel::GetCurrent(), level);
}

TEST_F(BaseLevelTest, PropertiesComeFromTheLevelAndSublevelTables)
{
    // Each expected value is read from a level whose key and sublevel are given. Swatch and detail
    // are -1 where the table sets none.
    struct Case
    {
        const char* key;
        int32_t sublevel;
        int32_t duration;
        float minimum, expert;
        const char* background;
        const char* exitStory;
        bool tutorial;
        int16_t swatch, detail;
    };
    const Case cases[] = {
        // Every key; the dress detail keeps 16 bits (65539 -> 3).
        {"garden", 0, 90, 100.0f, 200.5f, "levels/garden.png", "scripts/stories/exit.lua", true, 2,
         3},
        // The sublevel's duration is absent: the level's stands.
        {"garden", 1, 60, 150.0f, 300.0f, "levels/garden.png", "", false, -1, -1},
        {"harbour", 0, 75, 0.0f, 0.0f, "levels/harbour.png", "", false, -1, -1},
        // No sublevel table at all.
        {"bare", 0, 75, 0.0f, 0.0f, "", "", false, -1, -1},
    };
    for (const Case& c : cases) {
        // Labels any failure with its key and sublevel, for example "garden 1".
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.sublevel));
        BaseLevel* level = mHarness.StartLevel(c.key, c.sublevel);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetDuration(), c.duration);
        // No update has run yet, so the whole duration remains.
        EXPECT_EQ(level->GetRemaining(), c.duration);
        EXPECT_FLOAT_EQ(level->GetScore().GetMinimumScore(), c.minimum);
        EXPECT_FLOAT_EQ(level->GetScore().GetExpertScore(), c.expert);
        EXPECT_STREQ(level->GetBackgroundImageName().CStr(), c.background);
        EXPECT_STREQ(level->GetExitStory().CStr(), c.exitStory);
        EXPECT_EQ(level->HasTutorial(), c.tutorial);
        EXPECT_EQ(level->GetColorSwatch(), c.swatch);
        EXPECT_EQ(level->GetDressDetail(), c.detail);
    }
}

TEST_F(BaseLevelTest, TheLevelsScriptsFillItsMapDataAndConfiguration)
{
    BaseLevel* level = mHarness.StartLevel("garden", 0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetNavigationGraph().GetNodeCount(), 6);
    // Two calls append; a value that is no table gives node 0.
    EXPECT_EQ(level->GetEntryNodes().GetNodes(), (std::vector<int32_t>{0, 3, 5, 0}));
    // Static: the level script's value, read without going through the level object.
    EXPECT_EQ(BaseLevel::GetCustomerPatienceTime(), 25000);
    EXPECT_EQ(level->GetJanitorEntryPoint(), TVec3(10, 20, 0));
    EXPECT_EQ(level->GetMassageHelperEntryPoint(), TVec3(30, 40, 0));
    EXPECT_EQ(level->GetFoodHelperEntryPoint(), TVec3(50, 60, 0));
    EXPECT_EQ(level->GetDecorationParticleCount(), 1u);
    EXPECT_EQ(level->GetBackgroundParticles().size(), 1u);
    EXPECT_EQ(level->GetCompletionBarPosition(), TVec3(600, 20, 1));
    EXPECT_EQ(level->GetTopLayer().GetChildCount(), 2u); // the HUD dock and the score bar
    EXPECT_NE(level->GetScoreBar(), nullptr);
    // The configuration scripts ran in the constructor.
    EXPECT_EQ(StationConfigurationTable::Instance()
                  .GetBaseConfiguration(StationClass::Shower)
                  .baseWorkingTime,
              4464);
    // The velocity and the speed factors come from the tuning scripts run in the constructor, not
    // from the day's script.
    EXPECT_EQ(level->GetVelocities().GetJadeVelocity(), TVec3(350, 250, 1));
    EXPECT_FLOAT_EQ(level->GetJadeSpeedFactor(3), 0.3f);
}

// The two tuning scripts run before the customer factory's functions exist: each finds
// them missing (a Jade speed of 111 says so) and its attempt to register a customer is a
// script error; the day's own script registers its guests.
TEST_F(BaseLevelTest, TheTuningScriptsCannotRegisterCustomers)
{
    // A Lua prefix that sets speed to 111 only when both customer functions are nil and otherwise
    // leaves it at 222. Reading 111 back proves that neither existed when the script ran.
    const char* tries = "local speed = 222\n"
                        "if RegisterCustomerHippie == nil and SetSpawnTimeRanges == nil then\n"
                        "  speed = 111\n"
                        "end\n";
    SpaHarness::Options options;
    options.content = {
        {"level/stationconfiguration.lua",
         std::string(tries) + "SetWorkersVelocity { Janitor = { x = speed, y = 1 } }\n"
                              "RegisterCustomerHippie { count = 3 }\n"},
        {"level/peoplevelocity.lua",
         std::string(tries) + "SetWorkersVelocity { Jade = { x = speed, y = 1 } }\n"
                              "RegisterCustomerOldMan { count = 2, firstCustomer = true }\n"},
        {"scripts/levels/bare.lua", "RegisterCustomerMother { count = 4 }\n"},
    };
    // Starts again with these files in place of the fixture's, after SetUp's start.
    ASSERT_TRUE(mHarness.Start(options));
    BaseLevel* level = mHarness.StartLevel("bare", 0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetVelocities().GetJanitorVelocity().x, 111.0f);
    EXPECT_EQ(level->GetVelocities().GetJadeVelocity().x, 111.0f);
    const std::vector<CustomerEntry>& entries = level->GetCustomerFactory().GetEntries();
    // Only bare.lua's registration is kept, because both tuning scripts failed at their Register
    // call.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(entries[0].name, "CustomerMother");
    EXPECT_EQ(entries[0].count, 4);
    // The whole log is searched once for each script's name.
    const std::string log = mHarness.Engine().Log();
    for (const char* script : {"level/stationconfiguration.lua", "level/peoplevelocity.lua"})
        EXPECT_NE(log.find(script), std::string::npos) << script << " reports its error\n" << log;
}

// The left edge of a window named name of class windowClass at x = 100 after the level
// re-placed it (fit) for a 1280 x 800 display; the window goes afterwards.
int FittedLeft(SpaHarness& harness, BaseLevel& level, const char* windowClass, const char* name,
               const std::function<void(BaseLevel&)>& fit)
{
    TModalWindow* root = harness.Engine().Windows().GetRootWindow();
    // Builds one Lua dialog call, for example "MakeDialog { YoltButton { name = '...', x = 100, y
    // = 70, ... } }". The long lifeTime keeps the window alive while it is measured.
    harness.Engine().Windows().RunScriptString(
        root, (std::string("MakeDialog { ") + windowClass + " { name = '" + name +
               "', x = 100, y = 70, w = 40, h = 20, lifeTime = 100000 } }")
                  .c_str());
    TWindow* window = root->FindChild(name);
    // -1 when no window was made, for example when its class is not registered. No case expects
    // -1. The transform is still untouched here.
    if (window == nullptr)
        return -1;
    // Its destructor puts a default ScreenTransform back on every return after this point, so one
    // case's fit never leaks into the next.
    struct Unfit
    {
        ~Unfit() { Core::ScreenTransform::Instance() = Core::ScreenTransform(); }
    } unfit;
    Core::ScreenTransform::Instance().FitToDisplay(1280, 800);
    fit(level);
    // Only the horizontal place may change: the top stays at the 70 it was made with.
    EXPECT_EQ(window->GetTop(), 70);
    const int left = window->GetLeft();
    // Taking the window out and letting the unique_ptr destroy it on return frees the name for the
    // next case.
    std::unique_ptr<TWindow> gone = window->GetParent()->RemoveChild(window);
    return left;
}

TEST_F(BaseLevelTest, TheHudAndTheTimeUpNoteMoveWithTheScreenFitWhenOfTheirClass)
{
    BaseLevel* level = mHarness.StartLevel("garden", 0);
    ASSERT_NE(level, nullptr);
    // These two classes are registered here so that MakeDialog can build them, which lets the
    // cases compare them against a plain Window.
    mHarness.Engine().Windows().RegisterWindowType("YoltButton", &Core::YoltButton::Create);
    mHarness.Engine().Windows().RegisterWindowType("WndReminder", &Core::WndReminder::Create);
    const auto fitHud = [](BaseLevel& fitted) { fitted.FitHudToScreen(); };
    // Looks the banner up by name under the root each time it is called, since FittedLeft makes a
    // new one for each case.
    const auto fitNote = [this](BaseLevel&) {
        BaseLevel::FitReminderWindowToScreen(
            mHarness.Engine().Windows().GetRootWindow()->FindChild(BaseLevel::kTimeUpBannerName));
    };
    const struct
    {
        const char* windowClass;
        const char* name;
        std::function<void(BaseLevel&)> fit;
        // Expected left edge: 150 when the fit moves a window of the matching class, 100 when a
        // plain Window keeps the x it was made with.
        int left;
    } cases[] = {
        {"YoltButton", BaseLevel::kMenuButton, fitHud, 150},
        {"Window", BaseLevel::kMenuButton, fitHud, 100},
        {"WndReminder", BaseLevel::kTimeUpBannerName, fitNote, 150},
        {"Window", BaseLevel::kTimeUpBannerName, fitNote, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.windowClass) + " " + c.name);
        EXPECT_EQ(FittedLeft(mHarness, *level, c.windowClass, c.name, c.fit), c.left);
    }
}

// The score's dollars (right-aligned) end where its cents begin on a 4:3, a 16:10 and a
// 16:9 screen, and again back in a window: the cents never run into the dollars.
TEST_F(BaseLevelTest, TheScoresCentsFollowItsDollarsOnEveryShapeOfScreen)
{
    BaseLevel* level = mHarness.StartLevel("garden", 0);
    ASSERT_NE(level, nullptr);
    TWindow* root = mHarness.Engine().Windows().GetRootWindow();
    TWindow* dollars = root->FindChild(BaseLevel::kScoreText);
    TWindow* cents = root->FindChild(BaseLevel::kScoreCentsText);
    ASSERT_NE(dollars, nullptr);
    ASSERT_NE(cents, nullptr);
    // The layout precondition: the dollars' right edge is exactly the cents' left edge before any
    // fit.
    ASSERT_EQ(dollars->GetLeft() + dollars->GetWidth(), cents->GetLeft()) << "as built";
    // Restores the default transform after the loop, whatever display it ended on.
    struct Unfit
    {
        ~Unfit() { Core::ScreenTransform::Instance() = Core::ScreenTransform(); }
    } unfit;
    const struct
    {
        int width, height;
        // False stands for a windowed display: the transform is reset to identity instead of
        // fitted.
        bool fullScreen;
    } displays[] = {
        {1024, 768, true},
        {1280, 800, true},
        {1920, 1080, true},
        {800, 600, false},
    };
    for (const auto& display : displays) {
        SCOPED_TRACE(std::to_string(display.width) + " x " + std::to_string(display.height));
        Core::ScreenTransform& transform = Core::ScreenTransform::Instance();
        if (display.fullScreen)
            transform.FitToDisplay(display.width, display.height);
        else
            transform.ResetToIdentity();
        // The level re-lays its HUD for the new transform before CommitPrevious is called.
        level->OnDisplayChanged();
        transform.CommitPrevious();
        EXPECT_EQ(dollars->GetLeft() + dollars->GetWidth(), cents->GetLeft());
    }
}

TEST_F(BaseLevelTest, RanksAndScoreTexts)
{
    BaseLevel* level = mHarness.StartLevel("garden", 0); // minimum 100, expert 200.5
    ASSERT_NE(level, nullptr);
    // The day's texts read nothing until the day begins.
    for (const char* name : {"txtScore", "txtScoreCents", "txtTargetScore", "txtExpertScore"})
        EXPECT_EQ(HudText(name), "") << name;
    // Two updates start the day, which fills the texts.
    mHarness.RunUpdates(2);
    ASSERT_TRUE(level->IsRunning());
    EXPECT_EQ(HudText("txtScore"), "$0.");
    EXPECT_EQ(HudText("txtTargetScore"), "$100");
    // The expert mark of 200.5 shows as whole dollars only.
    EXPECT_EQ(HudText("txtExpertScore"), "$200");
    struct Case
    {
        float money, tip;
        int32_t rank;
        const char* dollars;
        const char* cents;
    };
    // Each case adds money and tip, and the score is their running sum: 99.99 gives rank 1; +0.01
    // gives 100.00, which reaches the minimum (rank 2, "$100." "00"); +100.49 gives 200.49, still
    // rank 2; +0.01 gives 200.50, which reaches the expert mark (rank 3); +12 gives "$212." "50".
    const Case cases[] = {
        {99.0f, 0.99f, 1, "$99.", "99"},   {0.0f, 0.01f, 2, "$100.", "00"},
        {50.0f, 50.49f, 2, "$200.", "49"}, {0.0f, 0.01f, 3, "$200.", "50"},
        {12.0f, 0.0f, 3, "$212.", "50"},
    };
    // Expected totals are kept apart from the level, to check that it tracks money and tips
    // separately.
    float money = 0.0f;
    float tips = 0.0f;
    for (const Case& c : cases) {
        level->AddEarnings(c.money, c.tip);
        money += c.money;
        tips += c.tip;
        EXPECT_EQ(level->GetResultRank(), c.rank) << level->GetScore().GetScore();
        EXPECT_EQ(HudText("txtScore"), c.dollars);
        EXPECT_EQ(HudText("txtScoreCents"), c.cents);
    }
    EXPECT_FLOAT_EQ(level->GetMoneyTotal(), money);
    EXPECT_FLOAT_EQ(level->GetTipTotal(), tips);
    // The target fill stays at 1.0 even though 212.5 is over the target, while the expert fill
    // goes past 1 (212.5 / 200.5).
    EXPECT_FLOAT_EQ(level->GetScoreFills().target, 1.0f);
    EXPECT_GT(level->GetScoreFills().expert, 1.0f);

    // A retry clears the score, the money, the score text and the fills.
    level->RetryLevel();
    EXPECT_FLOAT_EQ(level->GetScore().GetScore(), 0.0f);
    EXPECT_FLOAT_EQ(level->GetMoneyTotal(), 0.0f);
    EXPECT_EQ(HudText("txtScore"), "$0.");
    EXPECT_FLOAT_EQ(level->GetScoreFills().target, 0.0f);
}

TEST_F(BaseLevelTest, StoreResultWritesTheDayOfTheCataloguesLevel)
{
    BaseLevel* level = mHarness.StartLevel("harbour", 4); // level 1, the fifth sublevel
    ASSERT_NE(level, nullptr);
    level->GetScore().Add(42.0f);
    float previous = 0.0f;
    // Rank 2 is stored, and previous is written as -1 when this day had no earlier best.
    level->StoreResult(2, previous);
    EXPECT_FLOAT_EQ(previous, -1.0f);
    const Core::GameUserData& data = Core::BaseGame::Instance()->GetUserData();
    EXPECT_FLOAT_EQ(data.GetBestScore(1, 4), 42.0f);
    EXPECT_EQ(data.GetSublevelState(1, 4), Core::GameUserData::kPassed);
    // Passing harbour's fifth day makes the first day of level 2, "bare", playable.
    EXPECT_EQ(data.GetSublevelState(2, 0), Core::GameUserData::kPlayable); // "bare"
    EXPECT_FLOAT_EQ(data.GetEarnings(), 42.0f);

    // A level the activity manager did not start writes nothing.
    const std::vector<uint8_t> before = data.ToBytes();
    // A default-constructed level, made without the activity manager.
    BaseLevel loose;
    loose.GetScore().Add(99.0f);
    previous = 5.0f;
    loose.StoreResult(3, previous);
    EXPECT_FLOAT_EQ(previous, 5.0f);
    // The byte form of the record is unchanged, so nothing at all was written.
    EXPECT_EQ(data.ToBytes(), before);
}

TEST_F(BaseLevelTest, EveryRankSavesThePlayersRecordAndOffersTheEarnings)
{
    Core::UserManager& users = Core::UserManager::Instance();
    // A user must exist so that storing a result has someone to save to.
    users.InsertUser("ann");
    Core::GameUserData& data = Core::BaseGame::Instance()->GetUserData();
    struct Case
    {
        int32_t rank;
        float score;
        float earnings;
    };
    // Rank 1 adds nothing to earnings, while rank 3 adds its score of 70.
    for (const Case& c : {Case{1, 30.0f, 0.0f}, Case{3, 70.0f, 70.0f}}) {
        SCOPED_TRACE(c.rank);
        BaseLevel* level = mHarness.StartLevel("garden", 2);
        ASSERT_NE(level, nullptr);
        level->GetScore().Add(c.score);
        float previous = 0.0f;
        level->StoreResult(c.rank, previous);
        EXPECT_FLOAT_EQ(data.GetEarnings(), c.earnings);
        // The stored "userdata" is the record, byte for byte.
        Core::GameUserData stored;
        // A money value no result produces, so a load that did not overwrite the record would
        // show.
        stored.SetMoney(-5.0f);
        // The record is attached only for the load and detached right after, so later saves do not
        // write into this local object.
        users.AttachUserData(&stored);
        users.LoadUserData();
        users.AttachUserData(nullptr);
        EXPECT_EQ(stored.ToBytes(), data.ToBytes());
        ASSERT_FALSE(users.GetHighScores().empty());
        // The first high-score entry carries the earnings, 0 after rank 1 and 70 after rank 3.
        EXPECT_FLOAT_EQ(users.GetHighScores().front().GetScore(), c.earnings);
    }
}

TEST_F(BaseLevelTest, OnlyAPassedFifthSublevelOfTheTenthLevelIsTheFinalOne)
{
    struct Case
    {
        const char* key;
        int32_t sublevel;
        float score;
        bool final;
    };
    // Only finale's sublevel 4 is final, and only when passed: 10 passes, 9.5 does not. Sublevel
    // 3, or garden's sublevel 4, is never final whatever the score.
    const Case cases[] = {
        {"finale", 4, 10.0f, true},
        {"finale", 4, 9.5f, false},
        {"finale", 3, 10.0f, false},
        {"garden", 4, 900.0f, false},
    };
    for (const Case& c : cases) {
        BaseLevel* level = mHarness.StartLevel(c.key, c.sublevel);
        ASSERT_NE(level, nullptr);
        level->GetScore().Add(c.score);
        EXPECT_EQ(level->IsFinalActivity(), c.final)
            << c.key << " " << c.sublevel << " " << c.score;
    }
    BaseLevel loose;
    // A level not started by the manager is never the final one.
    EXPECT_FALSE(loose.IsFinalLevel());
}

TEST_F(BaseLevelTest, EntryPositionsAreGraphNodesAndALevelWithoutNodesSaysSo)
{
    BaseLevel* level = mHarness.StartLevel("garden", 0);
    ASSERT_NE(level, nullptr);
    const TVec3 door = level->GetNavigationGraph().GetNode(0).position;
    const TVec3 farDoor = level->GetNavigationGraph().GetNode(3).position;
    const TVec3 terrace = level->GetNavigationGraph().GetNode(5).position;
    // Twenty draws, each of which must land on entry node 0, 3 or 5.
    for (int i = 0; i < 20; ++i) {
        const TVec3 p = level->GetRandomEntryPosition();
        EXPECT_TRUE(p == door || p == farDoor || p == terrace) << p.x << "," << p.y;
    }
    BaseLevel* bare = mHarness.StartLevel("bare", 0);
    ASSERT_NE(bare, nullptr);
    // With no entry nodes, the position falls back to (0, 0, 1) and the node to -1, and the log
    // says why.
    EXPECT_EQ(bare->GetRandomEntryPosition(), TVec3(0, 0, 1));
    EXPECT_EQ(bare->GetRandomEntryNode(), -1);
    EXPECT_NE(mHarness.Engine().Log().find("spa: scripts/levels/bare: no customer entry nodes"),
              std::string::npos)
        << mHarness.Engine().Log();

    // Nodes the level's floor does not have are refused at the draw (the first draw takes
    // the second entry).
    mHarness.Engine().WindowScript().DoLuaString("SetCustomerEntryNodes{{node = 42}, {node = -1}}");
    EXPECT_EQ(bare->GetEntryNodes().GetNodes(), (std::vector<int32_t>{42, -1}));
    EXPECT_EQ(bare->GetRandomEntryPosition(), TVec3(0, 0, 1));
    EXPECT_NE(mHarness.Engine().Log().find(
                  "spa: scripts/levels/bare: entry node -1 is not a node of the navigation graph"),
              std::string::npos)
        << mHarness.Engine().Log();
}

} // namespace
} // namespace YOLT::Velmora
