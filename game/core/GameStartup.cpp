#include "game/core/GameStartup.h"

#include "engine/foundation/core/Settings.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "engine/sound/SoundInstall.h"
#include "engine/ui/install/UiInstall.h"
#include "engine/ui/manager/TWindowManager.h"
#include "game/core/DeveloperStart.h"
#include "game/core/EngineStartUpSteps.h"
#include "game/core/GameLoop.h"
#include "game/core/StartUpSteps.h"
#include "game/core/WindowClasses.h"
#include "game/core/anim/EaseFunctions.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/WidescreenPanels.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/StoryPageData.h"

#include <algorithm>
#include <vector>

namespace YOLT::Core {

namespace {

constexpr const char* kConfigScript = "scripts/config.lua";
constexpr const char* kCursor = "cursor/cursor";
constexpr const char* kMainLoopScript = "scripts/mainloop.lua";

// The game host's names for the game's two modes and two medals.
constexpr const char* kHostModeNames[] = {"tarnwick_gamemode1", "tarnwick_gamemode2"};
constexpr const char* kHostMedalNames[] = {"tarnwick_medal1", "tarnwick_medal2"};

std::vector<void (*)()>& AreaRegistrations()
{
    static std::vector<void (*)()> registrations;
    return registrations;
}

void SetNumberedConfig(const char* base, int number, const char* value)
{
    SetConfig(TString::Printf("%s%d", base, number), value);
}

} // namespace

void SetGameIdentity()
{
    SetConfig("gamename", "velmora");
    SetConfig("publisher", "yolt");
    SetConfig("encryptionkey", "tqzrwvxkMJHP");
    SetConfig("hvgamehandle", "Velmora");
    for (int i = 0; i < 2; ++i)
        SetNumberedConfig("hvgamemodename", i + 1, kHostModeNames[i]);
    for (int i = 0; i < 2; ++i)
        SetNumberedConfig("hvgamemedalname", i + 1, kHostMedalNames[i]);
}

void PrepareGameEngine()
{
    SetGameIdentity();
    InstallGraphics();
    InstallSound();
    InstallUi();
}

void RegisterGameTypes()
{
    // Each game area with a registry of its own (window classes, entity constructors,
    // activities, customer kinds, stations) adds its Register...() call here, lowest area
    // first; the player data's script functions are published by the game object that
    // owns them, not from here.
    Tweening::RegisterEaseFunctions();
    RegisterStoryPages();
    // The areas fill their rows of the window class list before the classes are
    // registered.
    for (void (*registration)() : AreaRegistrations())
        registration();
    if (TWindowManager* windows = GetWindowManager())
        RegisterWindowClasses([windows](const TString& name, TWindowCreator creator) {
            windows->RegisterWindowType(name, creator);
        });

    // Last: the entity constructors every area registered become the window script's
    // global functions.
    EntityRegistry::Instance().ExposeToLua();
}

bool AddAreaRegistration(void (*registration)())
{
    std::vector<void (*)()>& registrations = AreaRegistrations();
    if (registration == nullptr ||
        std::find(registrations.begin(), registrations.end(), registration) != registrations.end())
        return false;
    registrations.push_back(registration);
    return true;
}

void RemoveAreaRegistration(void (*registration)())
{
    std::erase(AreaRegistrations(), registration);
}

bool RunStartUp(StartUpSteps& steps)
{
    steps.SetRendererOption("new_subtractive", "1");
    steps.SetRendererOption("new_render_blend", "1");
    steps.SetWindowTitle();
    steps.LoadDisplaySettings(kConfigScript);
    steps.SetCursor(kCursor);
    steps.SetSideBarPicture(WidescreenPanels::kPicture);
    steps.RegisterGameTypes();
    steps.PrepareHeroinePicture();
    const bool flowStarted = steps.RunMainScript(kMainLoopScript);
    steps.CreateGame();
    return flowStarted;
}

bool StartGame(TPlatform& platform)
{
    EngineStartUpSteps steps(platform);
    const bool flowStarted = RunStartUp(steps);
    StartActivityFromSettings();
    return flowStarted;
}

void StopGame()
{
    // The profiles go with the record they fill attached; they never reach it while they
    // are destroyed.
    BaseGame::Destroy();
    UserManager::Destroy();
}

int RunGame(TPlatform* platform, const char*)
{
    StartGame(*platform);
    GameLoop::Run(*platform);
    StopGame();
    return 0;
}

} // namespace YOLT::Core
