/*
 * Resets all process-wide engine state in one function, in a fixed order, and runs it on both
 * sides of each test through the fixture base. The start folder is captured during static
 * initialisation, before any test can change the working folder, and it is put back last.
 */
#include "tests/support/EngineStateTest.h"

#include "engine/foundation/app/TEventPump.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/core/TCommandLine.h"
#include "engine/foundation/core/TTaskList.h"
#include "engine/foundation/files/TPackageList.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/host/TGameState.h"
#include "engine/foundation/host/TMsnZylomHandler.h"
#include "engine/foundation/seams/TEngineSeams.h"
#include "engine/foundation/seams/TMasterVolume.h"
#include "engine/graphics/TDXContext.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TStandaloneGraphicsHost.h"
#include "engine/graphics/image/TImageDecodeCounts.h"
#include "engine/graphics/text/FontCache.h"
#include "engine/platform/TPlatformLog.h"
#include "engine/platform/TStopRequest.h"
#include "engine/platform/TTimeSource.h"
#include "engine/script/TScript.h"
#include "engine/script/TScriptBudget.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/sound/TSound.h"

#include <filesystem>

namespace {

// The working folder the process started in; tests that change it get it back.
const std::filesystem::path sStartFolder = std::filesystem::current_path();

} // namespace

void ResetEngineState()
{
    // Stores first: their handlers and hooks may still log or reach the volume.
    TGameState::Destroy();
    TMsnZylomHandler::Uninstall();
    TMsnZylomHandler::SetHooks({});
    TMasterVolume::Install(nullptr);
    FontCache::Clear();
    TRenderer::SetOverlayTextFactory(nullptr);
    TDXContext::SetOutputFactory(nullptr);
    TGraphicsHost::Install(nullptr);
    TStandaloneGraphicsHost::Instance().GetAnimationTasks().DeleteAll();
    TStandaloneGraphicsHost::Instance().GetAssetCache().SetRetainer(nullptr);
    TImageDecodeCounts::Get().Reset();
    // Assigning a value-initialised TFactories empties every seam factory in one step.
    TEngineSeams::Factories() = TEngineSeams::TFactories{};
    TAssetMap::RemoveAllLoaders();
    TEventPump::ResetSessionReady();

    ResetSettings();
    TCommandLine::SetCurrent(TString());
    TPathMap::Get().Reset();
    TPackageList::Get().Clear();

    TScript::SetDebugOutHook(nullptr);
    // The limits go back to the defaults, not to none.
    TScriptBudget::SetLimits(TScriptBudget::DefaultLimits());
    TScriptBudget::SetQuitCheck(nullptr);
    lua_setpanicwriter(nullptr);
    luaL_setfilereader(nullptr);

    TSound::ForgetRefused();
    TStopRequest::Forget();

    TTimeSource::SetCurrent(nullptr);
    TPlatformLog::SetSink(nullptr);
    // A null folder, as TImageFolder's destructor also passes.
    InitLog(nullptr);

    // The error_code overload does not throw, so a start folder that has gone leaves the working
    // folder as it is instead of breaking teardown.
    std::error_code error;
    std::filesystem::current_path(sStartFolder, error);
}

EngineStateTest::EngineStateTest()
{
    // As a base constructor, this runs before any member of the derived fixture is built.
    ResetEngineState();
}

EngineStateTest::~EngineStateTest()
{
    // As a base destructor, this runs after the derived fixture's destructor and members are gone,
    // so state their cleanup changed is reset too.
    ResetEngineState();
}
