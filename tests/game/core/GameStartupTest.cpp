// The game's start-up (game/core/GameStartup.h): its identity, the order of its steps
// (recorded by a fake), the window classes it registers, and the whole start-up on the
// tests' in-process engine over the build's copy of the game's content.

#include "game/core/GameStartup.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/foundation/core/Settings.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/areas/GameAreas.h"
#include "game/areas/ResetGameState.h"
#include "game/core/StartUpSteps.h"
#include "game/core/WindowClasses.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/TCustomTextEdit.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "game/shell/ShellTypes.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using YOLT::Core::BaseGame;
using YOLT::Core::GetWindowClasses;
using YOLT::Core::PrepareGameEngine;
using YOLT::Core::RegisterWindowClasses;
using YOLT::Core::RunStartUp;
using YOLT::Core::SetGameIdentity;
using YOLT::Core::StartGame;
using YOLT::Core::StartUpSteps;
using YOLT::Core::StopGame;
using YOLT::Core::UserManager;
using YOLT::Core::YoltButton;
using YOLT::Core::YoltText;

// The engine as the game starts it, in the build folder, where the game's content is.
TEngineFixture::TOptions GameOptions()
{
    TEngineFixture::TOptions options;
    // The build folder holds the game's copy of the content, so the full start-up tests read the
    // same scripts the game does.
    options.folder = VELMORA_BINARY_DIR;
    options.install = PrepareGameEngine;
    options.width = 0; // the game opens its display itself
    return options;
}

// Records each start-up step as one text line in the order RunStartUp calls it; the whole list is
// compared with the expected order, and no engine is needed.
class RecordingSteps final : public StartUpSteps
{
public:
    void SetRendererOption(const TString& key, const TString& value) override
    {
        Say("option " + std::string(key.CStr()) + "=" + value.CStr());
    }
    void SetWindowTitle() override { Say("title"); }
    void LoadDisplaySettings(const TString& file) override
    {
        Say("display " + std::string(file.CStr()));
    }
    void SetCursor(const TString& picture) override
    {
        Say("cursor " + std::string(picture.CStr()));
    }
    void SetSideBarPicture(const TString& picture) override
    {
        Say("side bars " + std::string(picture.CStr()));
    }
    void RegisterGameTypes() override { Say("types"); }
    void PrepareHeroinePicture() override { Say("heroine"); }
    bool RunMainScript(const TString& file) override
    {
        Say("main " + std::string(file.CStr()));
        // Returning false stands for a main script that starts no dialog flow; RunStartUp's result
        // follows this value.
        return flowStarts;
    }
    void CreateGame() override { Say("game"); }

    bool flowStarts = true;
    // Filled in call order by Say; each entry is the step's name followed by its argument.
    std::vector<std::string> said;

private:
    void Say(const std::string& step) { said.push_back(step); }
};

using GameStartup = EngineStateTest;

TEST_F(GameStartup, TheGameNamesItselfBeforeTheEngineStarts)
{
    // The identity is written to the configuration, and each key is read back with an empty
    // default, so a key that was never set fails the comparison.
    SetGameIdentity();
    const std::pair<const char*, const char*> settings[] = {
        {"gamename", "velmora"},
        {"publisher", "yolt"},
        {"encryptionkey", "tqzrwvxkMJHP"},
        {"hvgamehandle", "Velmora"},
        {"hvgamemodename1", "tarnwick_gamemode1"},
        {"hvgamemodename2", "tarnwick_gamemode2"},
        {"hvgamemedalname1", "tarnwick_medal1"},
        {"hvgamemedalname2", "tarnwick_medal2"},
    };
    for (const auto& [name, value] : settings)
        EXPECT_EQ(GetConfig(name, ""), TString(value)) << name;
}

TEST_F(GameStartup, TheStepsComeInTheirOrder)
{
    // Both outcomes of the main script must produce the same ten steps; only RunStartUp's result
    // differs, and CreateGame still runs when no flow starts.
    for (const bool flowStarts : {true, false}) {
        RecordingSteps steps;
        steps.flowStarts = flowStarts;
        EXPECT_EQ(RunStartUp(steps), flowStarts);
        EXPECT_EQ(steps.said, (std::vector<std::string>{
                                  "option new_subtractive=1", "option new_render_blend=1", "title",
                                  "display scripts/config.lua", "cursor cursor/cursor",
                                  "side bars common/screens/full_screen", "types", "heroine",
                                  "main scripts/mainloop.lua", "game"}))
            << "the game object is made even without a dialog flow";
    }
}

TEST_F(GameStartup, WindowClassesAreRegisteredInTheirOrderAndTheMissingOnesNamed)
{
    int count = 0;
    const YOLT::Core::WindowClass* classes = GetWindowClasses(count);
    // The table holds exactly 34 classes, and the set checks that no name appears twice.
    ASSERT_EQ(count, 34);
    std::set<std::string> names;
    std::vector<std::string> available;
    for (int i = 0; i < count; ++i) {
        names.insert(classes[i].typeName);
        // A class whose creator is null is not yet available; only classes with a creator are
        // expected to be registered.
        if (classes[i].creator != nullptr)
            available.push_back(classes[i].typeName);
    }
    EXPECT_EQ(names.size(), 34u) << "each name once";
    // Three fixed positions pin the table's order, since registration follows that order.
    EXPECT_EQ(std::string(classes[0].typeName), "WndMainMenu");
    EXPECT_EQ(std::string(classes[15].typeName), "TextEdit");
    EXPECT_EQ(std::string(classes[32].typeName), "WndUserName");

    std::vector<std::string> registered;
    // RegisterWindowClasses calls the callback once per available class; comparing against
    // available checks the order too, and every creator passed must be non-null.
    RegisterWindowClasses([&registered](const TString& name, TWindowCreator creator) {
        EXPECT_NE(creator, nullptr);
        registered.push_back(name.CStr());
    });
    EXPECT_EQ(registered, available);
    EXPECT_NE(std::find(registered.begin(), registered.end(), "WndGame"), registered.end());
}

// The shipped game's areas give every window class of the list its creator: the start-up
// registers all thirty-four window types the window scripts use, and none is named as not
// yet available.
TEST_F(GameStartup, TheShippedGameRegistersAllThirtyFourWindowTypes)
{
    // Without the game's areas some creators stay null; the reset before and after keeps this
    // test's registrations from reaching other tests.
    YOLT::Areas::ResetGameState();
    YOLT::Areas::RegisterGameAreas();
    int count = 0;
    const YOLT::Core::WindowClass* classes = GetWindowClasses(count);
    ASSERT_EQ(count, 34);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(classes[i].creator, nullptr) << classes[i].typeName << " has no creator";
    std::set<std::string> registered;
    RegisterWindowClasses([&registered](const TString& name, TWindowCreator creator) {
        EXPECT_NE(creator, nullptr) << name.CStr();
        registered.insert(name.CStr());
    });
    // 34 distinct names received means every class was registered and none came twice.
    EXPECT_EQ(registered.size(), 34u) << "each type once, none left out";
    YOLT::Areas::ResetGameState();
}

// Each window type the scripts name makes a window of the class registered under that
// name: the class's own name ("TextEdit" and "Slider" keep the classes that replace the
// engine's), of the kind its creator stands for, and of no other type's kind but its
// bases' (the game windows' plain base "WndYolt").
TEST_F(GameStartup, EachWindowTypeMakesAWindowOfItsOwnClassAndKind)
{
    YOLT::Areas::ResetGameState();
    YOLT::Areas::RegisterGameAreas();
    const std::map<std::string, std::string> renamed = {{"TextEdit", "TCustomTextEdit"},
                                                        {"Slider", "TSlider"}};
    const std::set<std::string> gameWindows = {"WndGame", "WndMainMenu", "WndOptions",
                                               "WndUserName"};
    std::vector<std::pair<std::string, TWindowCreator>> types;
    RegisterWindowClasses([&types](const TString& name, TWindowCreator creator) {
        types.emplace_back(name.CStr(), creator);
    });
    ASSERT_EQ(types.size(), 34u);
    for (const auto& [name, creator] : types) {
        // Each creator hands back a window the unique_ptr owns, so every window is destroyed at
        // the end of its loop turn.
        const std::unique_ptr<TWindow> window = creator();
        ASSERT_NE(window, nullptr) << name;
        const auto other = renamed.find(name);
        // Expected class name: the replacement class for "TextEdit" and "Slider", otherwise the
        // type's own name.
        EXPECT_EQ(std::string(window->GetClassName()),
                  other != renamed.end() ? other->second : name);
        EXPECT_TRUE(window->IsKindOf(TWindow::ClassId())) << name;
        for (const auto& [kindName, kindCreator] : types) {
            // A creator's address is used as its class id; a window is of kind X only when X is
            // its own type, or "WndYolt" for the four game windows, so WndGame must be true for
            // exactly WndGame and WndYolt out of the 34.
            const bool base = kindName == "WndYolt" && gameWindows.count(name) != 0;
            EXPECT_EQ(window->IsKindOf(reinterpret_cast<TClassId>(kindCreator)),
                      kindName == name || base)
                << name << " as " << kindName;
        }
    }
    YOLT::Areas::ResetGameState();
}

class GameOnEngine : public EngineStateTest
{
protected:
    // Stopping the game in TearDown runs while mEngine still exists, because members are destroyed
    // after TearDown returns.
    void TearDown() override { StopGame(); }
    TEngineFixture mEngine;
};

TEST_F(GameOnEngine, TheGameStartsWithItsTitleTypesGameObjectAndFirstWindow)
{
    YOLT::Velmora::ProvideShellWindowClasses();
    ASSERT_TRUE(mEngine.Start(GameOptions()));
    // The platform derives the user folder from the game's identity, which the start-up has
    // already set.
    EXPECT_NE(mEngine.Platform().GetData().GetUserFolder().Find("/yolt/velmora"), -1)
        << "the game's data folder";
    ASSERT_TRUE(StartGame(mEngine.Platform()));
    ASSERT_NE(BaseGame::Instance(), nullptr);
    mEngine.Step(16);
    // After the game opens its own display, the root window is 800 wide and not in full screen.
    EXPECT_EQ(mEngine.Windows().GetRootWindow()->GetWidth(), 800);
    EXPECT_FALSE(mEngine.Platform().IsFullScreen());
    TScript& script = mEngine.WindowScript();
    // The four globals' type names are joined into one string, so a single comparison checks that
    // all four are registered as functions.
    script.DoLuaString("return type(WndGame) .. ' ' .. type(ToggleFullScreen) .. ' ' .. "
                       "type(ReturnToLevelSelector) .. ' ' .. type(SetSound)",
                       -1, 1);
    EXPECT_EQ(script.PopString(), TString("function function function function"));

    // The first window is the main menu; with no player yet the name request opens over
    // it.
    TModalWindow* menu = mEngine.Windows().GetTopModal();
    ASSERT_NE(menu, mEngine.Windows().GetRootWindow()) << "the first window is a modal";
    ASSERT_NE(menu->FindChild("WndMainMenu"), nullptr);
    // With no player stored yet, the name request opens over the main menu a few steps after the
    // menu appears.
    ASSERT_TRUE(mEngine.StepUntil([&] {
        TModalWindow* top = mEngine.Windows().GetTopModal();
        return top != menu && top->FindChild("WndUserName") != nullptr;
    }));
    TModalWindow* request = mEngine.Windows().GetTopModal();
    // The request steps while open (its caret and highlights move).
    const TWindow* entry = request->FindChild("WndUserName");
    ASSERT_NE(entry, nullptr);
    // The entry must have an animation task, because its caret and highlights move while it is
    // open.
    EXPECT_TRUE(entry->HasAnimTask());
    // The name is set through the request's own script and OK is released as a command; the
    // request then closes, the menu returns to the top, and the name becomes the current user.
    mEngine.Windows().RunScriptString(request, "SetLabel('txtName', 'Mira')");
    auto* ok = request->FindChild<YoltButton>("btnOK");
    ASSERT_NE(ok, nullptr);
    ok->FireCommand(YoltButton::kReleaseCommand);
    ASSERT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    EXPECT_EQ(UserManager::Instance().GetCurrentUser(), TString("Mira"));
    auto* welcome = menu->FindChild<YoltText>("lblWelcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetFullText(), TString("Welcome, Mira"));

    // Quit posts the quit; no window's closing ends the program.
    auto* quit = menu->FindChild<YoltButton>("btnQuit");
    ASSERT_NE(quit, nullptr);
    // Releasing Quit must lead to the engine's quit within the stepping limit; closing a window
    // alone does not end the program.
    quit->FireCommand(YoltButton::kReleaseCommand);
    EXPECT_TRUE(mEngine.StepUntil([&] { return mEngine.HasQuit(); }));
}

TEST_F(GameOnEngine, TheWindowScriptKnowsEveryRegisteredClassAndTheLogNamesTheRest)
{
    ASSERT_TRUE(mEngine.Start(GameOptions()));
    ASSERT_TRUE(StartGame(mEngine.Platform()));
    TScript& script = mEngine.WindowScript();
    // The log is read after start-up, so it already holds the lines naming the classes that are
    // not available.
    const std::string log = mEngine.Log();
    int count = 0;
    const YOLT::Core::WindowClass* classes = GetWindowClasses(count);
    for (int i = 0; i < count; ++i) {
        const std::string name = classes[i].typeName;
        script.DoLuaString(("return type(" + name + ")").c_str(), -1, 1);
        const std::string type = script.PopString().CStr();
        // Registered classes appear as Lua functions; classes without a creator stay nil and must
        // each have their own line in the start-up log.
        if (classes[i].creator != nullptr) {
            EXPECT_EQ(type, "function") << name << " is registered";
        } else {
            EXPECT_EQ(type, "nil") << name << " is not available";
            EXPECT_NE(log.find("start-up: window class " + name + " is not yet available"),
                      std::string::npos)
                << name;
        }
    }

    // The script's types make the game's classes, the entry among them rather than the
    // engine's.
    const struct
    {
        const char* type;
        const char* className;
    } made[] = {
        {"TextEdit", "TCustomTextEdit"},
        {"YoltButton", "YoltButton"},
        {"YoltBitmap", "YoltBitmap"},
        {"YoltText", "YoltText"},
        {"Slider", "TSlider"},
        {"WndReminder", "WndReminder"},
        {"WndTutorialPopUp", "WndTutorialPopUp"},
        {"WndTutorialButton", "WndTutorialButton"},
    };
    for (const auto& test : made) {
        // Each type is built through the script's MakeDialog under the root with a name that
        // includes the type, so FindChild can locate it.
        mEngine.Windows().RunScriptString(
            mEngine.Windows().GetRootWindow(),
            TString::Printf("MakeDialog { %s { name = 'made%s', w = 100, h = 20 } }", test.type,
                            test.type));
        TWindow* window =
            mEngine.Windows().GetRootWindow()->FindChild(TString("made") + test.type, -1);
        ASSERT_NE(window, nullptr) << test.type;
        EXPECT_EQ(std::string(window->GetClassName()), test.className) << test.type;
    }
    TWindow* entry = mEngine.Windows().GetRootWindow()->FindChild("madeTextEdit", -1);
    // KindCast confirms that the TextEdit entry really is the game's class, not just a window
    // reporting that class name.
    EXPECT_NE(KindCast<YOLT::Core::TCustomTextEdit>(entry), nullptr);
}

} // namespace
