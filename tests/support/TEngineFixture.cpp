/*
 * Keeps a temporary folder from construction to destruction and runs a THeadlessEngine on it.
 * Start resets process-wide state, points the engine at that folder and its "data" subfolder, and
 * records mStarted so that Stop, and through it the destructor, shuts down and resets only after a
 * Start. Step and StepUntil go through THeadlessSteps, which turns stuck steps into test failures
 * and reports quit into mQuit.
 */
#include "tests/support/TEngineFixture.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowScriptLink.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/THeadlessSteps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

} // namespace

TEngineFixture::TEngineFixture()
{
    std::string pattern = (fs::temp_directory_path() / "velmora_engine_XXXXXX").string();
    // On failure mFolder stays empty, so the destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "engine fixture: cannot make a temporary folder";
        return;
    }
    mFolder = pattern;
    fs::create_directories(mFolder / "assets");
}

TEngineFixture::~TEngineFixture()
{
    // The engine is shut down and the state reset before its folder is deleted.
    Stop();
    std::error_code error;
    if (!mFolder.empty())
        fs::remove_all(mFolder, error);
}

void TEngineFixture::WriteContent(const std::string& relative, const std::string& text) const
{
    const fs::path path = mFolder / "assets" / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool TEngineFixture::Start()
{
    return Start(TOptions());
}

bool TEngineFixture::Start(const TOptions& options)
{
    // A second Start shuts down the running engine and resets state before starting again.
    Stop();
    ResetEngineState();
    // Set before starting so that the failure path's Stop still shuts down and resets a partly
    // started engine.
    mStarted = true;
    // Cleared so that HasQuit reports only the current run.
    mQuit = false;
    TOptions engineOptions = options;
    if (engineOptions.folder.empty())
        engineOptions.folder = mFolder;
    // Overrides any data home in options, unlike the folder, which is kept when given.
    engineOptions.dataHome = mFolder / "data";
    std::string error;
    if (!mEngine.Start(engineOptions, error)) {
        ADD_FAILURE() << "engine fixture: " << error;
        Stop();
        return false;
    }
    return true;
}

void TEngineFixture::Stop()
{
    if (!mStarted)
        return;
    mEngine.Stop();
    ResetEngineState();
    mStarted = false;
}

bool TEngineFixture::IsRunning() const
{
    return mEngine.IsRunning();
}

TPlatform& TEngineFixture::Platform()
{
    return mEngine.Platform();
}

TWindowManager& TEngineFixture::Windows()
{
    return *GetWindowManager();
}

TScript& TEngineFixture::WindowScript()
{
    return *dynamic_cast<TScript*>(Windows().GetWindowScript());
}

TStringTable& TEngineFixture::Strings()
{
    return Platform().GetStringTable();
}

void TEngineFixture::Step(uint32_t ms)
{
    THeadlessSteps::Step(mEngine, ms, mQuit, "engine fixture");
}

bool TEngineFixture::StepUntil(const std::function<bool()>& done, uint32_t ms, int maxSteps)
{
    // The step goes through this fixture's Step, so a quit during the wait still lands in mQuit.
    return THeadlessSteps::Until(
        done, [this, ms] { Step(ms); }, ms, maxSteps, "engine fixture");
}

std::string TEngineFixture::Log() const
{
    std::ifstream file(mEngine.LogFile(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
