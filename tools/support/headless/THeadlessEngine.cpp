/*
 * Starts the real engine inside this process on SDL's dummy drivers, with a clock only Step moves,
 * and drives its event loop by hand. Start sets the environment variables through scoped objects,
 * makes the clock, installs the engine parts, then starts TEngine with a command line built from
 * the absolute folder, seeds both random generators and opens the display. Stop undoes this by
 * stopping the engine and then releasing the clock and the environment objects. Step moves the
 * clock once and then runs event turns until an idle turn, a quit or the event cap.
 */
#include "tools/support/headless/THeadlessEngine.h"

#include "engine/foundation/app/TEngine.h"
#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "engine/sound/SoundInstall.h"
#include "engine/ui/install/UiInstall.h"
#include "engine/ui/manager/EventTurn.h"
#include "tests/support/TScopedEnvironment.h"

#include <cstdlib>

namespace {

// The parts installed when the options give no install callback.
void InstallEngineParts()
{
    InstallGraphics();
    InstallSound();
    InstallUi();
}

// The folder as an absolute path: the engine enters its executable's folder as it starts,
// which a relative folder would be taken from, and XDG_DATA_HOME counts only when it is
// absolute (else the player's own folder is used). False when it cannot be made absolute;
// an empty folder stays empty.
bool MakeAbsolute(const std::filesystem::path& folder, std::filesystem::path& absolute)
{
    absolute.clear();
    if (folder.empty())
        return true;
    std::error_code error;
    absolute = std::filesystem::absolute(folder, error).lexically_normal();
    return !error;
}

} // namespace

THeadlessEngine::THeadlessEngine() = default;

THeadlessEngine::~THeadlessEngine()
{
    Stop();
}

bool THeadlessEngine::Start(const TOptions& options, std::string& error)
{
    // A second Start first tears down the running engine and its environment instead of stacking a
    // new one on them.
    Stop();
    std::filesystem::path folder;
    std::filesystem::path dataHome;
    if (!MakeAbsolute(options.folder, folder) || !MakeAbsolute(options.dataHome, dataHome)) {
        error = "the folders " + options.folder.string() + " and " + options.dataHome.string() +
                " cannot be made absolute";
        return false;
    }
    if (!dataHome.empty())
        mDataHome = std::make_unique<TScopedEnvironment>("XDG_DATA_HOME", dataHome.c_str());
    // Set before the engine starts, so its start-up opens no real window or audio device.
    mVideoDriver = std::make_unique<TScopedEnvironment>("SDL_VIDEODRIVER", "dummy");
    mAudioDriver = std::make_unique<TScopedEnvironment>("SDL_AUDIODRIVER", "dummy");
    mTime = std::make_unique<TManualTimeSource>(options.startTime);
    if (options.install)
        options.install();
    else
        InstallEngineParts();

    // The folder is quoted so that a path with spaces stays one switch: folder /tmp/run and
    // switches "-x" give -wd="/tmp/run" --multiple -x.
    const std::string line = "-wd=\"" + folder.string() + "\" --multiple " + options.switches;
    mEngine = std::make_unique<TEngine>();
    if (mEngine->Start(line.c_str(), 0, true) != TEngine::TStartResult::Started) {
        error = "the engine did not start; command line: " + line;
        // Releases the half-started engine and puts the environment variables back before
        // reporting the failure.
        Stop();
        return false;
    }
    TPlatform& platform = Platform();
    mLogFile = std::filesystem::path(platform.GetData().GetUserFolder().CStr()) / "logfile.txt";
    platform.GetData().SetIdleWaits(false);
    // The C library's generator and the platform's get the same seed, so runs with the same
    // options draw the same numbers.
    std::srand(options.seed);
    platform.GetData().GetRandom().Seed(options.seed);
    // Only the width decides: 0 or less opens no display, whatever the height.
    if (options.width > 0)
        platform.SetDisplay(options.width, options.height, false);
    if (options.started)
        options.started(platform);
    return true;
}

void THeadlessEngine::Stop()
{
    // The engine stops before the clock it runs on and the environment variables it read are
    // released; each reset does nothing when Start never ran.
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
    // An engine object whose platform is gone counts as not running.
    return mEngine && mEngine->GetPlatform() != nullptr;
}

TPlatform& THeadlessEngine::Platform()
{
    // Only while running: the platform pointer is dereferenced unchecked.
    return *mEngine->GetPlatform();
}

THeadlessEngine::TStepResult THeadlessEngine::Step(uint32_t ms)
{
    // The clock moves once per step, so every event turn in this step sees the same time.
    mTime->Advance(ms);
    TEvent event;
    // A turn that ends the loop stops the step at once; 10000 turns without an idle one give
    // Stuck.
    for (int i = 0; i < kMostEventsInAStep; ++i) {
        if (!RunEventTurn(Platform(), event))
            return TStepResult::Quit;
        if (event.type == TEvent::kIdle)
            return TStepResult::Idle;
    }
    return TStepResult::Stuck;
}
