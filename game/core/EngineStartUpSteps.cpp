/*
 * Carries out the start-up's steps against the platform facade, the renderer, the display handler,
 * the window manager and the game object. A step whose renderer or display handler is missing does
 * nothing. RunMainScript is the only step that answers, and it logs each way the dialog flow can
 * fail to start. CreateGame builds the game object and ties the players to it; RunStartUp calls it
 * after the main script, whatever that script did.
 */
#include "game/core/EngineStartUpSteps.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/FileProblem.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TDXContext.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/DisplaySettings.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/WindowScript.h"
#include "game/core/windows/LoadingLevelLauncher.h"
#include "game/core/windows/WindowTransitions.h"
#include "game/core/windows/WndSaveNotice.h"

namespace YOLT::Core {

namespace {

constexpr const char* kHeroineSource = "common/characters/jade/jade.png";
// The copy's name also appears in kHeroineNotSavedLog; change both together.
constexpr const char* kHeroineCopy = "user:jade.png";

} // namespace

void EngineStartUpSteps::SetRendererOption(const TString& key, const TString& value)
{
    // Without a renderer the option is dropped, with no log.
    if (TRenderer* renderer = TRenderer::Get())
        renderer->SetOption(key, value);
}

void EngineStartUpSteps::SetWindowTitle()
{
    mPlatform.SetWindowTitle(TPlatform::LocalText("windowtitle"));
}

void EngineStartUpSteps::LoadDisplaySettings(const TString& file)
{
    DisplaySettings& settings = DisplaySettings::Instance();
    settings.PublishScriptFunctions(WindowScript::GetState());
    settings.Load(file, UserManager::Instance());
}

void EngineStartUpSteps::SetCursor(const TString& picture)
{
    mPlatform.SetMouseImage(TTexture::GetSimple(picture), 1, 1, false);
}

void EngineStartUpSteps::SetSideBarPicture(const TString& picture)
{
    TDxDisplayHandler* handler = TDxDisplayHandler::Get();
    if (handler == nullptr)
        return;
    // A missing picture is logged and still passed on, as null.
    std::shared_ptr<TTexture> texture = TTexture::Get(picture);
    if (texture == nullptr)
        TraceLog("start-up: no picture %s for the side bars; they stay black", picture.CStr());
    handler->GetSetup().GetContext().SetSideBarPicture(texture);
}

void EngineStartUpSteps::RegisterGameTypes()
{
    YOLT::Core::RegisterGameTypes();
}

void EngineStartUpSteps::PrepareHeroinePicture()
{
    // An existing copy is never overwritten, so the picture is saved only while no copy exists.
    if (FileExists(kHeroineCopy))
        return;
    std::shared_ptr<TTexture> picture = TTexture::Get(kHeroineSource);
    // A missing source and a failed save give the same log, and neither stops the start-up.
    if (picture == nullptr || !picture->Save(kHeroineCopy, 1.0f))
        TraceLog("%s", kHeroineNotSavedLog);
}

bool EngineStartUpSteps::RunMainScript(const TString& file)
{
    TWindowManager* windows = GetWindowManager();
    if (windows == nullptr) {
        TraceLog("ERROR: start-up: no window manager; only closing the window ends the program");
        return false;
    }
    // When DescribeFileProblem finds nothing wrong with the file, the script itself failed and its
    // own error is already in the log.
    if (!windows->RunScriptFile(windows->GetRootWindow(), file)) {
        const TString problem = DescribeFileProblem(file);
        TraceLog("ERROR: start-up: %s %s; only closing the window ends the program", file.CStr(),
                 problem.Length() > 0 ? problem.CStr() : "did not run (its error is above)");
        return false;
    }
    // Running without error is not enough: the script must also leave a dialog flow behind.
    if (!windows->HasDialogFlow()) {
        TraceLog("ERROR: start-up: %s returned no function to run as the dialog flow; only "
                 "closing the window ends the program",
                 file.CStr());
        return false;
    }
    return true;
}

void EngineStartUpSteps::CreateGame()
{
    BaseGame& game = BaseGame::Create();
    game.SetTransitions(std::make_unique<WindowTransitions>());
    game.SetLevelLauncher(std::make_unique<LoadingLevelLauncher>());
    UserManager& users = UserManager::Instance();
    // The players work on the game object's user data, so StopGame destroys the game object before
    // the players.
    users.AttachUserData(&game.GetUserData());
    // What was built from the previous player's record goes with the player.
    users.SetPlayerChangedHandler(&BaseGame::OnPlayerChanged);
    // A save that fails is the player's to know.
    users.SetSaveFailedHandler(&WndSaveNotice::Request);
}

} // namespace YOLT::Core
