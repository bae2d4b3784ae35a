#include "tools/support/headless/THeadlessEngine.h"

#include "engine/foundation/app/TEngine.h"
#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "engine/sound/SoundInstall.h"
#include "engine/ui/install/UiInstall.h"
#include "engine/ui/manager/EventTurn.h"
#include "tests/engine/platform/TScopedEnvironment.h"

#include <cstdlib>

namespace {

void InstallEngineParts()
{
    InstallGraphics();
    InstallSound();
    InstallUi();
}

} // namespace

THeadlessEngine::THeadlessEngine() = default;

THeadlessEngine::~THeadlessEngine()
{
    Stop();
}

bool THeadlessEngine::Start(const TOptions& options, std::string& error)
{
    Stop();
    if (!options.dataHome.empty())
        mDataHome = std::make_unique<TScopedEnvironment>("XDG_DATA_HOME", options.dataHome.c_str());
    mVideoDriver = std::make_unique<TScopedEnvironment>("SDL_VIDEODRIVER", "dummy");
    mAudioDriver = std::make_unique<TScopedEnvironment>("SDL_AUDIODRIVER", "dummy");
    mTime = std::make_unique<TManualTimeSource>(options.startTime);
    if (options.install)
        options.install();
    else
        InstallEngineParts();

    const std::string line =
        "-wd=\"" + options.folder.string() + "\" --multiple " + options.switches;
    mEngine = std::make_unique<TEngine>();
    if (mEngine->Start(line.c_str(), 0, true) != TEngine::TStartResult::Started) {
        error = "the engine did not start; command line: " + line;
        Stop();
        return false;
    }
    TPlatform& platform = Platform();
    mLogFile = std::filesystem::path(platform.GetData().GetUserFolder().CStr()) / "logfile.txt";
    platform.GetData().SetIdleWaits(false);
    std::srand(options.seed);
    platform.GetData().GetRandom().Seed(options.seed);
    if (options.width > 0)
        platform.SetDisplay(options.width, options.height, false);
    if (options.started)
        options.started(platform);
    return true;
}

void THeadlessEngine::Stop()
{
    if (mEngine)
        mEngine->Stop();
    mEngine.reset();
    mTime.reset();
    mAudioDriver.reset();
    mVideoDriver.reset();
    mDataHome.reset();
}

bool THeadlessEngine::IsRunning() const
{
    return mEngine && mEngine->GetPlatform() != nullptr;
}

TPlatform& THeadlessEngine::Platform()
{
    return *mEngine->GetPlatform();
}

THeadlessEngine::TStepResult THeadlessEngine::Step(uint32_t ms)
{
    mTime->Advance(ms);
    TEvent event;
    for (int i = 0; i < kMostEventsInAStep; ++i) {
        if (!RunEventTurn(Platform(), event))
            return TStepResult::Quit;
        if (event.type == TEvent::kIdle)
            return TStepResult::Idle;
    }
    return TStepResult::Stuck;
}
