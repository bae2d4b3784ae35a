#include "fuzz/support/FuzzEngine.h"

#include "engine/script/TScriptBudget.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/areas/GameAreas.h"
#include "game/core/GameStartup.h"
#include "game/core/WindowClasses.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/game/BaseGame.h"
#include "tools/support/headless/THeadlessEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Never deleted: the engine runs until the process ends, and no static destructor may
// shut it down after what it uses is gone.
THeadlessEngine& Engine()
{
    static THeadlessEngine* engine = new THeadlessEngine;
    return *engine;
}

// The player's files of the process's engine, removed when the process ends.
std::filesystem::path& DataFolder()
{
    static std::filesystem::path* folder = new std::filesystem::path;
    return *folder;
}

void RemoveDataFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder(), ignored);
}

} // namespace

FuzzEngine* FuzzEngine::Get()
{
    static FuzzEngine* started = [] {
        auto* engine = new FuzzEngine;
        return engine->Start() ? engine : nullptr;
    }();
    return started;
}

bool FuzzEngine::Start()
{
    TScriptLimits limits;
    limits.memory = kMemoryLimit;
    limits.instructions = kInstructionBudget;
    TScriptBudget::SetLimits(limits);

    std::string data = (std::filesystem::temp_directory_path() / "velmora_fuzz_XXXXXX").string();
    if (mkdtemp(data.data()) == nullptr)
        return false;
    DataFolder() = data;
    std::atexit(&RemoveDataFolder);
    THeadlessEngine::TOptions options;
    options.folder = VELMORA_SOURCE_DIR;
    options.dataHome = data;
    options.width = kWidth;
    options.height = kHeight;
    options.install = [] { YOLT::Core::PrepareGameEngine(); };
    std::string error;
    if (!Engine().Start(options, error)) {
        std::fprintf(stderr, "fuzz engine: %s\n", error.c_str());
        return false;
    }
    YOLT::Areas::RegisterGameAreas();
    YOLT::Core::RegisterWindowClasses([](const TString& name, TWindowCreator creator) {
        GetWindowManager()->RegisterWindowType(name, creator);
    });
    YOLT::Core::EntityRegistry::Instance().ExposeToLua();
    YOLT::Core::BaseGame::Create();
    return true;
}

TWindowManager& FuzzEngine::Windows()
{
    return *GetWindowManager();
}

TModalWindow& FuzzEngine::Root()
{
    // A script may close the root screen itself (a loading screen with nothing to load
    // pops down the whole stack): the next input gets a new one, as the engine made it.
    if (Windows().GetRootWindow() == nullptr)
        Windows().CreateRootScreen(kWidth, kHeight);
    return *Windows().GetRootWindow();
}

bool FuzzEngine::Step(uint32_t ms)
{
    return Engine().Step(ms) != THeadlessEngine::TStepResult::Quit;
}

void FuzzEngine::CloseDialogs()
{
    TWindowManager& windows = Windows();
    // Pops only what lies above the root; a bounded number, in case popping refuses.
    for (int popped = 0; popped < 256 && windows.GetTopModal() != nullptr &&
                         windows.GetTopModal() != windows.GetRootWindow();
         ++popped)
        windows.PopModal();
    if (windows.GetRootWindow() == nullptr) {
        Step(1);
        return;
    }
    Root().DeleteChildren();
    Step(1);
}
