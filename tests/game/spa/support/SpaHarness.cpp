/*
 * Builds a headless game for the spa tests on a temporary folder. The fixture content, then the
 * test's own files, are copied under assets/, and the GameSession is started on that folder. A
 * screen script then adds the game window and the HUD texts, and all mouse input is handed
 * straight to that window. Start and Stop both reset the engine's and the game's process-wide
 * state, and mStarted makes sure that only a harness that started does the teardown. StartLevel
 * hooks the level's dispatcher to append trace lines, and RunUpdates steps the engine by
 * WndGame::kStepMs, counting each update.
 */
#include "tests/game/spa/support/SpaHarness.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/areas/ResetGameState.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/game/ScreenTransitions.h"
#include "game/core/windows/WndGame.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/TelegramNames.h"
#include "game/spa/stations/Station.h"
#include "game/spa/villain/Villain.h"
#include "game/spa/workers/Worker.h"
#include "tests/support/EngineStateTest.h"
#include "tools/support/session/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace YOLT::Velmora {

namespace {

namespace fs = std::filesystem;

// Start runs this on the root window. The window named 'game' is the one every input method hands
// events to, and it is looked up by that name afterwards.
constexpr const char* kScreen =
    "MakeDialog { Bitmap { name = 'yoltBackground', x = 0, y = 0 },"
    " WndGame { name = 'game', x = 0, y = 0, w = 800, h = 600 },"
    " Text { name = 'txtScore', x = 10, y = 10, w = 100, h = 20, label = '' },"
    " Text { name = 'txtScoreCents', x = 110, y = 10, w = 40, h = 20, label = '' },"
    " Text { name = 'txtTargetScore', x = 10, y = 40, w = 100, h = 20, label = '' },"
    " Text { name = 'txtExpertScore', x = 10, y = 70, w = 100, h = 20, label = '' } }";

// The telegram's name in its receiver's enum; its number when the receiver has no enum
// or the number is outside it.
std::string TelegramName(const Core::Telegram& telegram)
{
    // The casts are tried in order, and the first receiver kind that matches picks the enum. A
    // receiver of none of the four kinds leaves name null, so a message 7 to a plain Entity gives
    // "7".
    const char* name = nullptr;
    if (Core::KindCast<Customer>(telegram.receiver) != nullptr)
        name = NameOf(static_cast<CustomerMessage>(telegram.msg));
    else if (Core::KindCast<Station>(telegram.receiver) != nullptr)
        name = NameOf(static_cast<StationMessage>(telegram.msg));
    else if (Core::KindCast<Worker>(telegram.receiver) != nullptr)
        name = NameOf(static_cast<WorkerMessage>(telegram.msg));
    else if (Core::KindCast<Villain>(telegram.receiver) != nullptr)
        name = NameOf(static_cast<VillainMessage>(telegram.msg));
    return name != nullptr ? name : std::to_string(telegram.msg);
}

// A temporary folder for the engine to run in; empty, with a test failure, when none
// could be made.
fs::path MakeFolder()
{
    // mkdtemp replaces the trailing XXXXXX in place, so on success pattern holds the path of the
    // folder it made.
    std::string pattern = (fs::temp_directory_path() / "velmora_spa_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "spa harness: cannot make a temporary folder";
        return {};
    }
    return pattern;
}

} // namespace

// Members are built in declaration order: mFolder, then mSession, then mEngine. So the folder
// exists, and the session is constructed, before mEngine keeps its reference to both.
SpaHarness::SpaHarness() : mFolder(MakeFolder()), mEngine(mSession, mFolder) {}

SpaHarness::~SpaHarness()
{
    // Stop runs first, so the session has ended before its folder is removed. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    Stop();
    std::error_code ignored;
    if (!mFolder.empty())
        fs::remove_all(mFolder, ignored);
}

fs::path SpaHarness::DefaultFixture()
{
    return fs::path(VELMORA_SOURCE_DIR) / "tests/game/spa/fixtures/content";
}

void SpaHarness::WriteContent(const Options& options) const
{
    // Everything goes under assets/, the folder the engine reads as its content.
    const fs::path assets = mFolder / "assets";
    const auto write = [&assets](const std::string& relative, const std::string& text) {
        const fs::path path = assets / relative;
        // Each file creates its own parent folders, so nested fixture paths are rebuilt below
        // assets.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    };
    fs::create_directories(assets);
    for (const auto& entry : fs::recursive_directory_iterator(options.fixture)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The path relative to the fixture root, with "/" separators, is the same form the test's
        // own content paths use.
        write(fs::relative(entry.path(), options.fixture).generic_string(), text.str());
    }
    // These are written after the fixture's files, so a file with the same path replaces the
    // fixture's copy.
    for (const auto& [path, text] : options.content)
        write(path, text);
}

bool SpaHarness::Start(const Options& options)
{
    // A second Start on the same harness first ends the session the earlier Start began.
    Stop();
    // When MakeFolder failed, the failure is already recorded and there is nowhere to run.
    if (mFolder.empty())
        return false;
    // A new process's state, whatever ran before in this one.
    ResetEngineState();
    Areas::ResetGameState();
    // Content is written before the session starts, because the session reads it from
    // start.content.
    WriteContent(options);
    GameSession::Options start;
    start.content = mFolder;
    // The player's data, including the log that Log reads, lives inside the folder, so it is
    // removed with the harness.
    start.data = mFolder / "data";
    start.seed = options.seed;
    start.prepare = options.beforeInstall;
    // The game's reset runs at this harness's stop, once: the session would run it again
    // whenever it is stopped (its end too), over a game another harness started since.
    start.reset = nullptr;
    start.frames = true;
    // This is set before the session starts, so the Stop on failure still ends any partial session
    // and redoes the resets.
    mStarted = true;
    mTraceTelegrams = options.trace;
    std::string error;
    if (!mSession.Start(start, error)) {
        ADD_FAILURE() << "spa harness: " << error;
        Stop();
        return false;
    }
    if (!options.transitions)
        Core::BaseGame::Instance()->SetTransitions(nullptr);
    TWindowManager& windows = mEngine.Windows();
    windows.RunScriptString(windows.GetRootWindow(), kScreen);
    // FindChild looks the window up by the name kScreen gives it.
    mGameWindow = windows.GetRootWindow()->FindChild("game");
    EXPECT_NE(mGameWindow, nullptr) << "the game window did not open";
    // On false, mStarted stays true, so a later Stop or the destructor still ends the session.
    return mGameWindow != nullptr;
}

void SpaHarness::Stop()
{
    // This is cleared even when not started, so input after Stop reaches no window.
    mGameWindow = nullptr;
    // A harness that is not started, or was already stopped, returns here without touching the
    // process-wide state. That state may now belong to a game another harness has started since.
    if (!mStarted)
        return;
    // The session ends the game and the engine; then the game's and the engine's
    // process-wide state go back as a new process has them.
    mSession.Stop();
    Areas::ResetGameState();
    ResetEngineState();
    mStarted = false;
}

BaseLevel* SpaHarness::StartLevel(const TString& key, int32_t sublevel)
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    // Both are null before Start and after Stop.
    if (game == nullptr || game->GetActivityManager() == nullptr)
        return nullptr;
    Core::BaseActivity* activity =
        game->GetActivityManager()->StartActivity(key, sublevel, nullptr);
    auto* level = Core::KindCast<BaseLevel>(activity);
    // An activity that is no BaseLevel gets no hook.
    if (level == nullptr || !mTraceTelegrams)
        return level;
    // Each started level gets its own hook, and all of them append to the one mTrace. A level-sent
    // message 7 to an Entity at time 0 becomes "0 7 BaseLevel Entity".
    level->GetDispatcher().SetTraceHook([this](uint32_t time, const Core::Telegram& telegram) {
        std::ostringstream line;
        line << time << ' ' << TelegramName(telegram) << ' '
             << (telegram.sender != nullptr ? telegram.sender->GetClassName() : "-") << ' '
             << telegram.receiver->GetClassName();
        mTrace.push_back(line.str());
    });
    return level;
}

BaseLevel* SpaHarness::GetLevel() const
{
    return BaseLevel::GetCurrent();
}

void SpaHarness::RunUpdates(int count)
{
    for (int i = 0; i < count; ++i) {
        // Time is counted in whole updates of kStepMs, so 1000 updates move the clock 8000 ms.
        // mUpdates is never reset, even by Start or Stop.
        mEngine.Step(static_cast<uint32_t>(Core::WndGame::kStepMs));
        ++mUpdates;
    }
}

TPoint SpaHarness::ScreenPoint(const Core::Entity& entity)
{
    return GameSession::ScreenPoint(entity);
}

void SpaHarness::Click(const Core::Entity& entity)
{
    const TPoint point = ScreenPoint(entity);
    // The move comes first, so the window has the pointer at the point before the press arrives.
    MouseMove(point);
    MouseDown(point);
    MouseUp(point);
}

void SpaHarness::MouseDown(const TPoint& point)
{
    // This method and the ones below do nothing before Start and after Stop, while mGameWindow is
    // null.
    if (mGameWindow != nullptr)
        mGameWindow->OnMouseDown(point);
}

void SpaHarness::MouseUp(const TPoint& point)
{
    if (mGameWindow != nullptr)
        mGameWindow->OnMouseUp(point);
}

void SpaHarness::RightMouseDown(const TPoint& point)
{
    if (mGameWindow != nullptr)
        mGameWindow->OnMouseButton(point, TEvent::kRightDown);
}

void SpaHarness::MouseMove(const TPoint& point)
{
    if (mGameWindow != nullptr)
        mGameWindow->OnMouseMove(point);
}

} // namespace YOLT::Velmora
