#include "tests/game/spa/support/SpaHarness.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "engine/sound/SoundInstall.h"
#include "engine/ui/install/UiInstall.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/areas/GameAreas.h"
#include "game/areas/ResetGameState.h"
#include "game/core/WindowClasses.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/WndGame.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/TelegramNames.h"
#include "game/spa/stations/Station.h"
#include "game/spa/villain/Villain.h"
#include "game/spa/workers/Worker.h"
#include "tools/support/session/GameSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace YOLT::Velmora {

namespace {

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

} // namespace

SpaHarness::SpaHarness() = default;

SpaHarness::~SpaHarness()
{
    Stop();
}

void SpaHarness::CopyFixtureContent() const
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VELMORA_SOURCE_DIR) / "tests/game/spa/fixtures/content";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        mEngine.WriteContent(fs::relative(entry.path(), root).generic_string(), text.str());
    }
}

bool SpaHarness::Start(const Options& options)
{
    Areas::ResetGameState();
    CopyFixtureContent();
    for (const auto& [path, text] : options.content)
        mEngine.WriteContent(path, text);
    TEngineFixture::TOptions engineOptions;
    engineOptions.seed = options.seed;
    if (options.beforeInstall) {
        engineOptions.install = [&options] {
            options.beforeInstall();
            InstallGraphics();
            InstallSound();
            InstallUi();
        };
    }
    if (!mEngine.Start(engineOptions))
        return false;
    Core::ActivityRegistry::Instance().Clear();
    Areas::RegisterGameAreas();
    Core::RegisterWindowClasses([this](const TString& name, TWindowCreator creator) {
        mEngine.Windows().RegisterWindowType(name, creator);
    });
    Core::EntityRegistry::Instance().ExposeToLua();
    Core::BaseGame& game = Core::BaseGame::Create();
    mGameCreated = true;
    game.GetRandom().Seed(options.seed);
    mEngine.Windows().RunScriptString(mEngine.Windows().GetRootWindow(), kScreen);
    mGameWindow = mEngine.Windows().GetRootWindow()->FindChild("game");
    EXPECT_NE(mGameWindow, nullptr) << "the game window did not open";
    return mGameWindow != nullptr;
}

void SpaHarness::Stop()
{
    if (mGameCreated) {
        Core::BaseGame::Destroy();
        Core::UserManager::Destroy();
        Core::ActivityRegistry::Instance().Clear();
        mGameCreated = false;
    }
    mGameWindow = nullptr;
    mEngine.Stop();
    Areas::ResetGameState();
}

BaseLevel* SpaHarness::StartLevel(const TString& key, int32_t sublevel)
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    if (game == nullptr || game->GetActivityManager() == nullptr)
        return nullptr;
    Core::BaseActivity* activity =
        game->GetActivityManager()->StartActivity(key, sublevel, nullptr);
    auto* level = Core::KindCast<BaseLevel>(activity);
    if (level == nullptr)
        return nullptr;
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
    MouseMove(point);
    MouseDown(point);
    MouseUp(point);
}

void SpaHarness::MouseDown(const TPoint& point)
{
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
