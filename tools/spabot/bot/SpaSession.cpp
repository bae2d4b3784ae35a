/*
 * Runs the game headless for the bot. Start makes a temporary data folder if none is given,
 * registers the game areas, starts the headless engine and runs the game's start-up through
 * HeadlessStartUpSteps. It then suspends the window manager and seeds the game. Stop undoes each
 * step and can run at any point, including after a half-failed Start. StartDay opens the loading
 * screen for a level's day and steps the engine until a level or an upgrade activity exists. Input
 * goes in as mouse events through the game loop, and frames are drawn on demand and written as
 * PNG.
 */
#include "tools/spabot/bot/SpaSession.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/device/TSurface.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TPoint.h"
#include "game/areas/GameAreas.h"
#include "game/areas/ResetGameState.h"
#include "game/core/GameLoop.h"
#include "game/core/GameStartup.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/window/WndGame.h"
#include "game/core/windows/TransitionAssetLoaderCallback.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WndTransition.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tools/spabot/bot/HeadlessStartUpSteps.h"
#include "tools/support/OpaqueFrame.h"

#include <cmath>
#include <cstdlib>

namespace YOLT::Velmora {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayerName = "spabot";
constexpr const char* kLoadingWindow = "wndloading.lua";
constexpr const char* kFrameName = "spabot_frame.png";
constexpr const char* kFrameFile = "user:spabot_frame.png";
// A day's loading screen and start take far less game time than this.
constexpr int64_t kMostStartMs = 60000;

// Update steps the engine by kStepMs, so it must equal the game window's step for game time to
// count the same.
static_assert(SpaSession::kStepMs == Core::WndGame::kStepMs);

} // namespace

SpaSession::SpaSession() = default;

SpaSession::~SpaSession()
{
    Stop();
}

bool SpaSession::Start(const Options& options, std::string& error)
{
    // A second Start first tears down the previous session.
    Stop();
    fs::path data = options.data;
    if (data.empty()) {
        // mkdtemp replaces the XXXXXX with a unique suffix in place, and Stop deletes the folder
        // again.
        std::string pattern = (fs::temp_directory_path() / "velmora_spabot_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary data folder";
            return false;
        }
        mTemporaryData = pattern;
        data = mTemporaryData;
    }
    // The game's entry adds these before its engine starts.
    mAddedRegistrations = Areas::AddGameAreas();
    THeadlessEngine::TOptions engine;
    engine.folder = options.content;
    engine.dataHome = data;
    engine.seed = options.seed;
    engine.install = [] { Core::PrepareGameEngine(); };
    if (!mEngine.Start(engine, error)) {
        // Stop here removes the area registrations and any temporary folder made above.
        Stop();
        return false;
    }
    // The player exists before the main menu opens, so it greets the player instead of
    // asking for a name.
    Core::UserManager::Instance().InsertUser(kPlayerName);
    HeadlessStartUpSteps steps(mEngine.Platform());
    const bool flowStarted = Core::RunStartUp(steps);
    // This is set before the check, so that Stop calls StopGame even when the flow did not start.
    mGameStarted = true;
    if (!flowStarted) {
        error = "the game's dialog flow did not start (the log says why)";
        Stop();
        return false;
    }
    // The modal that start-up opened is kept as the front screen; StartDay uses it to tell the
    // front screen from a level selector.
    mFront = TWindowRef(GetTopModal());
    if (TWindowManager* windows = GetWindowManager())
        windows->SetSuspended(true);
    Core::BaseGame* game = Core::BaseGame::Instance();
    if (game == nullptr) {
        error = "the game object was not made";
        Stop();
        return false;
    }
    // Seeding after start-up makes the game's random numbers follow options.seed.
    game->GetRandom().Seed(options.seed);
    Core::UserManager::Instance().LoadUserData();
    return true;
}

void SpaSession::Stop()
{
    if (mGameStarted)
        Core::StopGame();
    mGameStarted = false;
    mFront.Reset();
    // The process's game starts as it did before the session.
    Areas::RemoveGameAreas(mAddedRegistrations);
    mAddedRegistrations.clear();
    // This is read before the engine stops, so the log is reset only when an engine actually ran.
    const bool engineRan = mEngine.IsRunning();
    mEngine.Stop();
    // The engine's log lies in the data folder, which may go now.
    if (engineRan)
        InitLog(nullptr);
    // The game's process-wide objects back to a new process's.
    Areas::ResetGameState();
    if (!mTemporaryData.empty()) {
        std::error_code ignored;
        fs::remove_all(mTemporaryData, ignored);
        mTemporaryData.clear();
    }
}

bool SpaSession::StartDay(const TString& key, int32_t day, std::string& error)
{
    Core::ActivityManager* activities = GetActivities();
    if (activities == nullptr || activities->FindActivityInfo(key) == nullptr) {
        error = std::string("no level \"") + key.CStr() + "\" in the catalogue";
        return false;
    }
    // The level selector swaps itself for the loading screen; the front screen stays.
    TModalWindow* top = GetTopModal();
    // A top modal that is neither the root window nor the front screen is taken as the level
    // selector. It is swapped for the loading screen rather than covered by it.
    const bool overSelector = top != nullptr && GetWindowManager() != nullptr &&
                              top != GetWindowManager()->GetRootWindow() && top != mFront.Get();
    Core::WndTransition* transition = overSelector
                                          ? Core::StartTransitionSwapToModal(kLoadingWindow)
                                          : Core::StartTransitionDoModal(kLoadingWindow);
    if (transition == nullptr) {
        error = "the loading screen did not open";
        return false;
    }
    transition->SetAfterOpen(
        std::make_unique<Core::TransitionAssetLoaderCallback>(key, day - 1, true, false));
    // Waits at most kMostStartMs of game time, counting kStepMs per step; a step that does not end
    // Idle also ends the wait, with an error.
    for (int64_t waited = 0; waited < kMostStartMs; waited += kStepMs) {
        if (!Update())
            break;
        // Either a level or an upgrade activity (the purchase mode) counts as a started day.
        if (GetLevel() != nullptr || UpgradeActivity::GetCurrent() != nullptr)
            return true;
    }
    error = std::string("day ") + std::to_string(day) + " of \"" + key.CStr() + "\" did not start";
    return false;
}

BaseLevel* SpaSession::GetLevel()
{
    return BaseLevel::GetCurrent();
}

Core::ActivityManager* SpaSession::GetActivities()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    return game != nullptr ? game->GetActivityManager() : nullptr;
}

bool SpaSession::Update()
{
    ++mUpdates;
    // Only an Idle step counts as success, and any other step result makes the callers stop
    // stepping.
    return mEngine.Step(kStepMs) == THeadlessEngine::TStepResult::Idle;
}

namespace {

void HandMouse(int type, const TPoint& point)
{
    TEvent event;
    event.type = type;
    event.x = point.x;
    event.y = point.y;
    Core::GameLoop::HandleEvent(event);
}

} // namespace

void SpaSession::MouseMove(const TPoint& point)
{
    HandMouse(TEvent::kMouseMove, point);
}

void SpaSession::MouseDown(const TPoint& point)
{
    HandMouse(TEvent::kLeftDown, point);
}

void SpaSession::MouseUp(const TPoint& point)
{
    HandMouse(TEvent::kLeftUp, point);
}

void SpaSession::Click(const TPoint& point)
{
    // The pointer is first moved to point, then pressed and released there, in that order.
    MouseMove(point);
    MouseDown(point);
    MouseUp(point);
}

void SpaSession::Click(const TWindow& window)
{
    // Clicks the centre of the window's screen rect, e.g. left 100, right 200, top 50 and bottom
    // 70 give (150, 60).
    const TRect rect = window.GetScreenRect();
    Click(TPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

TPoint SpaSession::ScreenPoint(const Core::Entity& entity)
{
    DrawState world;
    entity.GetWorldMatrix(world);
    // The translation is read from row 2 of the world matrix and rounded to whole pixels, e.g.
    // 10.6 becomes 11.
    const TVec3& translation = world.matrix.Row(2);
    return TPoint{static_cast<int>(std::lround(translation.x)),
                  static_cast<int>(std::lround(translation.y))};
}

TModalWindow* SpaSession::GetTopModal()
{
    TWindowManager* windows = GetWindowManager();
    return windows != nullptr ? windows->GetTopModal() : nullptr;
}

TWindow* SpaSession::FindShownOnTop(const char* name)
{
    TModalWindow* top = GetTopModal();
    TWindow* window = top != nullptr ? top->FindChild(name) : nullptr;
    // A child that exists but is hidden counts as not found.
    return window != nullptr && window->IsShown() ? window : nullptr;
}

bool SpaSession::IsGameOnTop()
{
    TModalWindow* top = GetTopModal();
    return top != nullptr && top->FindChild("game") != nullptr;
}

bool SpaSession::DrawFrame()
{
    TWindowManager* windows = GetWindowManager();
    if (windows == nullptr)
        return false;
    // Success means the window manager's frame count changed, i.e. a frame was really drawn.
    const int before = windows->GetFrameCount();
    windows->DrawFrameNow();
    return windows->GetFrameCount() != before;
}

bool SpaSession::WriteFrame(const fs::path& path)
{
    if (!DrawFrame())
        return false;
    TRenderer* renderer = TRenderer::Get();
    const TSurface* back =
        renderer != nullptr ? renderer->GetDisplayHandler().GetBackBuffer() : nullptr;
    if (back == nullptr)
        return false;
    // The engine writes files into the player's folder; the frame is moved from there.
    const std::vector<uint32_t> frame = OpaqueFrame(*back);
    // The row pitch passed is the width times 4 bytes, four bytes for each pixel of the opaque
    // frame.
    if (!WritePngImage(kFrameFile, frame.data(), back->GetWidth(), back->GetHeight(),
                       back->GetWidth() * 4))
        return false;
    const fs::path written =
        fs::path(TPlatform::GetInstance()->GetData().GetUserFolder().CStr()) / kFrameName;
    std::error_code failed;
    // Errors from the copy and the removal are ignored, and success is judged only by whether path
    // exists afterwards.
    fs::copy_file(written, path, fs::copy_options::overwrite_existing, failed);
    fs::remove(written, failed);
    return fs::exists(path);
}

} // namespace YOLT::Velmora
