/*
 * Plays the game headless in this process. Start makes a temporary data folder when none is given,
 * adds the area registrations, starts THeadlessEngine with the game's engine preparation, makes
 * the player current, runs the game's start-up flow and seeds the game; Stop undoes only the steps
 * that took place, so it also serves after a failed Start. Update either steps the session's own
 * engine by kStepMs or hands the turn to an attached host, and GetGameTime counts time the same
 * way. Input becomes TEvent values handed straight to the game loop's handler, and frames are
 * drawn only on request and copied out of the player's folder.
 */
#include "tools/support/session/GameSession.h"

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
#include "game/core/DeveloperStart.h"
#include "game/core/GameLoop.h"
#include "game/core/GameStartup.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/StartThroughLoading.h"
#include "game/core/windows/WndGame.h"
#include "tools/support/OpaqueFrame.h"
#include "tools/support/session/HeadlessStartUpSteps.h"

#include <cmath>
#include <cstdlib>

namespace YOLT::Velmora {

namespace {

namespace fs = std::filesystem;

// The same file under two names: kFrameFile as WriteFrame hands it to the image writer, kFrameName
// as WriteFrame looks for it in the user folder.
constexpr const char* kFrameName = "session_frame.png";
constexpr const char* kFrameFile = "user:session_frame.png";
// An activity's loading screen and start take far less game time than this.
constexpr int64_t kMostStartMs = 60000;

// Each update then steps the game window's game exactly once.
static_assert(GameSession::kStepMs == Core::WndGame::kStepMs);

// Makes the player of that name current: the one there, else a new one. No name: none
// (a first start, which asks for a name).
void UsePlayer(const TString& name)
{
    if (name.Length() == 0)
        return;
    Core::UserManager& users = Core::UserManager::Instance();
    // The first profile with that name becomes current; a name not found is inserted.
    for (int index = 0; index < users.UserCount(); ++index) {
        if (users.GetUserName(index) == name) {
            users.ChangeUser(index);
            return;
        }
    }
    users.InsertUser(name);
}

} // namespace

GameSession::GameSession() = default;

GameSession::~GameSession()
{
    Stop();
}

bool GameSession::Start(const Options& options, std::string& error)
{
    // Clears any earlier session, so Start can be called again.
    Stop();
    fs::path data = options.data;
    if (data.empty()) {
        // mkdtemp fills in the XXXXXX in place, which is why the string's own buffer is passed; a
        // null result means no folder was made.
        std::string pattern = (fs::temp_directory_path() / "velmora_session_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary data folder";
            return false;
        }
        // Remembered so that Stop removes the folder.
        mTemporaryData = pattern;
        data = mTemporaryData;
    }
    // The game's entry does these before its engine starts.
    mReset = options.reset;
    if (options.prepare)
        options.prepare();
    for (void (*area)() : options.areas) {
        // Only registrations reported as newly added are recorded, so Stop takes out these and
        // leaves the process's own.
        if (Core::AddAreaRegistration(area))
            mAddedAreas.push_back(area);
    }
    THeadlessEngine::TOptions engine;
    engine.folder = options.content;
    engine.dataHome = data;
    engine.seed = options.seed;
    engine.switches = options.switches;
    // Replaces the engine's default parts with the game's own preparation.
    engine.install = [] { Core::PrepareGameEngine(); };
    if (!mEngine.Start(engine, error)) {
        Stop();
        return false;
    }
    // The player exists before the main menu opens, so it greets the player instead of
    // asking for a name.
    UsePlayer(TString(options.player.c_str()));
    HeadlessStartUpSteps steps(mEngine.Platform());
    const bool flowStarted = Core::RunStartUp(steps);
    // Set before the result is checked, so Stop ends the game even when the flow failed.
    mGameStarted = true;
    if (!flowStarted) {
        error = "the game's dialog flow did not start (the log says why)";
        Stop();
        return false;
    }
    // Remembered so that StartActivity can tell the level selector from the front screen.
    mFront = TWindowRef(GetTopModal());
    if (TWindowManager* windows = GetWindowManager(); windows != nullptr && !options.frames)
        windows->SetSuspended(true);
    Core::BaseGame* game = Core::BaseGame::Instance();
    if (game == nullptr) {
        error = "the game object was not made";
        Stop();
        return false;
    }
    // The game's own generator, which exists only once the game object is made, gets the session's
    // seed too.
    game->GetRandom().Seed(options.seed);
    Core::UserManager::Instance().LoadUserData();
    // As the game's start-up ends: the activity its developer settings name, if any.
    Core::StartActivityFromSettings();
    return true;
}

void GameSession::Stop()
{
    // Cleared first, so that after Stop, Update steps the session's own engine again.
    mHost = Host{};
    if (mGameStarted)
        Core::StopGame();
    mGameStarted = false;
    mFront.Reset();
    // The process's game starts as it did before the session.
    for (void (*area)() : mAddedAreas)
        Core::RemoveAreaRegistration(area);
    mAddedAreas.clear();
    // Read before Stop, after which IsRunning is false.
    const bool engineRan = mEngine.IsRunning();
    mEngine.Stop();
    // The engine's log lies in the data folder, which may go now.
    if (engineRan)
        InitLog(nullptr);
    if (mReset)
        mReset();
    if (!mTemporaryData.empty()) {
        std::error_code ignored;
        // Errors are ignored and the name is cleared anyway, so a folder that could not be removed
        // stays.
        fs::remove_all(mTemporaryData, ignored);
        mTemporaryData.clear();
    }
}

bool GameSession::StartActivity(const TString& key, int32_t number,
                                const std::function<bool()>& started, std::string& error)
{
    Core::ActivityManager* activities = GetActivities();
    if (activities == nullptr || activities->FindActivityInfo(key) == nullptr) {
        error = std::string("no activity \"") + key.CStr() + "\" in the catalogue";
        return false;
    }
    // The level selector swaps itself for the loading screen; the front screen stays.
    TModalWindow* top = GetTopModal();
    // Any top modal window other than the root and the front screen is taken for the selector;
    // with the front screen on top the loading screen fades in above it.
    const bool overSelector = top != nullptr && GetWindowManager() != nullptr &&
                              top != GetWindowManager()->GetRootWindow() && top != mFront.Get();
    bool isLevel = false;
    // Common assets are loaded only when the key is one of the level keys.
    for (size_t i = 0; i < activities->GetLevelCount(); ++i)
        isLevel = isLevel || activities->GetLevelKey(i) == key;
    Core::LoadingOptions options;
    options.opening = overSelector ? Core::LoadingOptions::Opening::FadeSwap
                                   : Core::LoadingOptions::Opening::FadeAbove;
    options.includeCommon = isLevel;
    if (Core::StartActivityThroughLoading(key, number, options) == nullptr) {
        error = "the loading screen did not open";
        return false;
    }
    // At 8 ms an update this allows 7500 updates; an update that ends the loop stops the wait
    // early.
    for (int64_t waited = 0; waited < kMostStartMs; waited += kStepMs) {
        if (!Update())
            break;
        if (started())
            return true;
    }
    // Reported 1-based: number 0 reads "number 1".
    error = std::string("number ") + std::to_string(number + 1) + " of \"" + key.CStr() +
            "\" did not start";
    return false;
}

Core::ActivityManager* GameSession::GetActivities()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    return game != nullptr ? game->GetActivityManager() : nullptr;
}

void GameSession::Attach(Host host)
{
    Stop();
    mHost = std::move(host);
    // Game time counts from the attach; a host without a clock starts at 0.
    mHostStart = mHost.now ? mHost.now() : 0;
    mHostEnded = false;
    mUpdates = 0;
}

bool GameSession::Update()
{
    ++mUpdates;
    if (mHost.nextTurn) {
        // Once the host's loop has ended, nextTurn is not called again and every later update
        // answers false.
        if (!mHostEnded && !mHost.nextTurn())
            mHostEnded = true;
        return !mHostEnded;
    }
    // Only an idle turn counts as a good update; Quit and Stuck both answer false.
    return mEngine.Step(kStepMs) == THeadlessEngine::TStepResult::Idle;
}

int64_t GameSession::GetGameTime() const
{
    // Without a host, time is the update count times 8 ms: 125 updates make 1000 ms.
    if (!mHost.nextTurn)
        return mUpdates * kStepMs;
    // Past the end of the host's game every wait for game time is over.
    constexpr int64_t kEndedMs = int64_t{1} << 50;
    // 2^50 ms lies beyond any wait a caller sets, so every wait ends.
    if (mHostEnded)
        return kEndedMs;
    return mHost.now ? mHost.now() - mHostStart : mUpdates * kStepMs;
}

void GameSession::HandEvent(int type, int param, const TPoint& point)
{
    TEvent event;
    event.type = type;
    event.param = param;
    event.x = point.x;
    event.y = point.y;
    // The event goes to the game loop's handler directly, not through the platform's queue.
    Core::GameLoop::HandleEvent(event);
}

void GameSession::MouseMove(const TPoint& point)
{
    HandEvent(TEvent::kMouseMove, 0, point);
}

void GameSession::MouseDown(const TPoint& point)
{
    HandEvent(TEvent::kLeftDown, 0, point);
}

void GameSession::MouseUp(const TPoint& point)
{
    HandEvent(TEvent::kLeftUp, 0, point);
}

void GameSession::Click(const TPoint& point)
{
    // The move comes first, so the window under the point is hovered before the press and release.
    MouseMove(point);
    MouseDown(point);
    MouseUp(point);
}

void GameSession::Click(const TWindow& window)
{
    const TRect rect = window.GetScreenRect();
    // Integer midpoint: a rect from 10 to 21 gives 15.
    Click(TPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void GameSession::PressKey(int key)
{
    HandEvent(TEvent::kKeyDown, key, TPoint{});
    HandEvent(TEvent::kKeyUp, key, TPoint{});
}

TPoint GameSession::ScreenPoint(const Core::Entity& entity)
{
    DrawState world;
    entity.GetWorldMatrix(world);
    const TVec3& translation = world.matrix.Row(2);
    // Row 2's x and y are rounded to the nearest pixel, 12.5 giving 13.
    return TPoint{static_cast<int>(std::lround(translation.x)),
                  static_cast<int>(std::lround(translation.y))};
}

TModalWindow* GameSession::GetTopModal()
{
    TWindowManager* windows = GetWindowManager();
    return windows != nullptr ? windows->GetTopModal() : nullptr;
}

TString GameSession::GetTopName()
{
    TModalWindow* top = GetTopModal();
    return top != nullptr ? top->GetName() : TString();
}

TWindow* GameSession::FindShownOnTop(const char* name)
{
    TModalWindow* top = GetTopModal();
    TWindow* window = top != nullptr ? top->FindChild(name) : nullptr;
    return window != nullptr && window->IsShown() ? window : nullptr;
}

bool GameSession::IsGameOnTop()
{
    TModalWindow* top = GetTopModal();
    // The game window's dialog is recognised by its child named "game".
    return top != nullptr && top->FindChild("game") != nullptr;
}

bool GameSession::DrawFrame()
{
    TWindowManager* windows = GetWindowManager();
    // With a host attached, the host's game draws its own frames.
    if (windows == nullptr || mHost.nextTurn)
        return false;
    // Whether a frame was drawn is read from the frame counter before and after the draw.
    const int before = windows->GetFrameCount();
    windows->DrawFrameNow();
    return windows->GetFrameCount() != before;
}

bool GameSession::WriteFrame(const fs::path& path)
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
    // Rows are packed at 4 bytes per pixel of the back buffer's width.
    if (!WritePngImage(kFrameFile, frame.data(), back->GetWidth(), back->GetHeight(),
                       back->GetWidth() * 4))
        return false;
    const fs::path written =
        fs::path(TPlatform::GetInstance()->GetData().GetUserFolder().CStr()) / kFrameName;
    std::error_code failed;
    // The copy's error is ignored, and the same error code is reused by the remove; the result
    // rests only on whether path exists afterwards.
    fs::copy_file(written, path, fs::copy_options::overwrite_existing, failed);
    fs::remove(written, failed);
    return fs::exists(path);
}

} // namespace YOLT::Velmora
