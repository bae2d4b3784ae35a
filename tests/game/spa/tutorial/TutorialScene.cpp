/*
 * Builds a tutorial day of the garden room on the spa harness and gives tests the player's
 * controls over it. Start takes content files from the source assets, edits a few with Lua lines
 * and hands them to the harness. It then starts the level with the first day's state set, adds a
 * test-double guest to the customer factory and runs the waiting main loop on the root window. The
 * helpers read the window stack through the harness's window manager, run small scripts to close
 * dialogs or read globals, and click stations with the mouse.
 */
#include "tests/game/spa/tutorial/TutorialScene.h"

#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/arrivals/CustomerEntry.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace YOLT::Velmora {
namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Asset(const std::string& relative)
{
    return ReadFile(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / relative);
}

// A dialog that closes itself after 100 ms.
std::string SelfClosing(const char* name)
{
    // The name goes inside single quotes in the script, so it must not itself contain a single
    // quote.
    return std::string("MakeDialog { WndMessage { name = '") + name +
           "', x = 0, y = 0, w = 100, h = 100, countDown = 100, resetTimer = 0 } }";
}

} // namespace

bool TutorialScene::Start(const Options& options)
{
    SpaHarness::Options harness;
    // The two property lines go after the whole real initialization script, so their assignments
    // are the last ones for sub1. For example, tutorial false with entryStory false gives
    // "spa1_props.sub1.tutorial = false" and "spa1_props.sub1.entryStory = ''".
    std::string properties = Asset("scripts/activities/activityinitialization.lua");
    properties +=
        std::string("\nspa1_props.sub1.tutorial = ") + (options.tutorial ? "true" : "false") + "\n";
    properties += std::string("spa1_props.sub1.entryStory = '") +
                  (options.entryStory ? "scripts/stories/tutorialday.lua" : "") + "'\n";
    harness.content = {
        {"scripts/activities/activities.lua", Asset("scripts/activities/activities.lua")},
        {"scripts/activities/activityinitialization.lua", properties},
        {"level/stationconfiguration.lua", Asset("level/stationconfiguration.lua")},
        {"level/peoplevelocity.lua", Asset("level/peoplevelocity.lua")},
        {"level/spa1/spa1.lua", Asset("level/spa1/spa1.lua") + "\n" + options.roomAdditions},
        {"level/spa1/spa1.xml", Asset("level/spa1/spa1.xml")},
        // The day's customers are the test's.
        {"level/spa1/spa11.lua", "SetCustomerPatienceTimer(1500)\nSetSpawnTimeRanges(9000, 0)\n"},
        {"scripts/mainloop.lua", "return function() while true do WaitForMessage() end end"},
        {"scripts/stories/tutorialday.lua", "gEntryStories = (gEntryStories or 0) + 1"},
        {"scripts/windows/wndstoryactivity.lua", SelfClosing("story")},
        {"scripts/windows/wndmessage.lua", SelfClosing("startMessage")},
        // The game's tutorial windows, counting how often they open.
        {"scripts/windows/tutorial.lua",
         "gTutorialOpened = (gTutorialOpened or 0) + 1\n" + Asset("scripts/windows/tutorial.lua")},
        {"scripts/windows/tutorialend.lua", "gTutorialEndOpened = (gTutorialEndOpened or 0) + 1\n" +
                                                Asset("scripts/windows/tutorialend.lua")},
        {"scripts/windows/wndtutorialpopup.lua", Asset("scripts/windows/wndtutorialpopup.lua")},
        {"scripts/styles/animatedarrows.lua", Asset("scripts/styles/animatedarrows.lua")},
        {"common/stations/overlays/arrow_upgrade.png",
         ReadFile(std::filesystem::path(VELMORA_BINARY_DIR) /
                  "assets/common/stations/overlays/arrow_upgrade.png")},
    };
    // Extra files are appended after the scene's list, so each comes later than the scene's file
    // of the same path.
    harness.content.insert(harness.content.end(), options.content.begin(), options.content.end());
    const int32_t dayState = options.dayState;
    // dayState is copied into the lambda, so the callback never refers to options.
    const auto setDayState = [dayState] {
        Core::BaseGame::Instance()->GetUserData().SetSublevelState(0, 0, dayState);
    };
    if (!mScene.Start(harness, "spa1", 0, setDayState))
        return false;
    CustomerEntry guest;
    guest.name = "guest";
    // Each guest the factory deals is a fresh test double whose visit is already started.
    guest.create = [](SpaFloor* floor) {
        auto customer = std::make_unique<CustomerTestDouble>(floor);
        customer->StartVisit();
        return std::unique_ptr<Customer>(std::move(customer));
    };
    Level().GetCustomerFactory().AddEntry(std::move(guest), -1, false);
    TWindowManager& windows = Harness().Engine().Windows();
    // The main loop script runs only after the level and the guest entry are in place, and Start
    // returns whether it ran.
    return windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua");
}

TModalWindow* TutorialScene::TopModal()
{
    return Harness().Engine().Windows().GetTopModal();
}

bool TutorialScene::GameOnTop()
{
    return TopModal() == Harness().Engine().Windows().GetRootWindow();
}

void TutorialScene::PressDialogButton(const char* name, const char* command)
{
    // The command goes first in the same chunk: name "ok" with command "Foo()" runs "Foo()
    // CloseWindow('ok')".
    std::string script = command != nullptr ? std::string(command) + " " : std::string();
    script += std::string("CloseWindow('") + name + "')";
    Harness().Engine().Windows().RunScriptString(TopModal(), script.c_str());
}

int TutorialScene::ScriptNumber(const char* global)
{
    TScript& script = Harness().Engine().WindowScript();
    // The "or 0" turns an unset global into 0, so exactly one number is popped. A fractional value
    // is truncated by the cast.
    script.DoLuaString(TString("return ") + global + " or 0", -1, 1);
    return static_cast<int>(script.PopNumber());
}

bool TutorialScene::RunIntoTheTutorial()
{
    // The game window no longer being on top shows that the welcome dialog covers it, not only
    // that the tutorial window exists.
    const bool open = mScene.RunUntil(
        [this] { return Level().GetTutorialWindow() != nullptr && !GameOnTop(); }, 500);
    EXPECT_TRUE(open) << "the tutorial's welcome did not open";
    return open;
}

Station* TutorialScene::StationOf(StationKind kind) const
{
    // The first match in the level's station order is returned.
    for (Station* station : Level().GetStations()) {
        if (station->GetKind() == kind)
            return station;
    }
    return nullptr;
}

void TutorialScene::ClickStation(const Station& station)
{
    const TVec3 foot = station.GetPosition();
    // A station at (400, 300) with a texture 80 high is clicked at (400, 260). The move comes
    // before the press so the press follows a hover, as it does for a player.
    const TPoint point(static_cast<int>(foot.x),
                       static_cast<int>(foot.y) - station.GetTextureHeight() / 2);
    Harness().MouseMove(point);
    Harness().MouseDown(point);
    Harness().MouseUp(point);
}

} // namespace YOLT::Velmora
