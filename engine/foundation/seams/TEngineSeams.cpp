/*
 * Hands out the parts built above the foundation from the factories held in one function-local
 * TFactories. Each Create call runs its factory when one is installed and hands back what it
 * makes, null included; when none is installed it writes that part's log constant and gives null.
 * LoadTexture does the same with a texture name passed through to its factory.
 */
#include "engine/foundation/seams/TEngineSeams.h"

#include "engine/foundation/core/DebugLog.h"

TEngineSeams::TFactories& TEngineSeams::Factories()
{
    // Made on the first call and kept for the run, so a factory set through Factories() at any
    // time is seen by every later call.
    static TFactories factories;
    return factories;
}

std::unique_ptr<TWindowManagerSeam> TEngineSeams::CreateWindowManager()
{
    // Every call asks the factory again, so each gives a new part; an empty std::function counts
    // as not installed.
    if (Factories().windowManager)
        return Factories().windowManager();
    // Made before the log opens: this line reaches the log only when it is open already.
    TraceLog("%s", kNoWindowManagerLog);
    return nullptr;
}

std::unique_ptr<TWindowScriptSeam> TEngineSeams::CreateWindowScript()
{
    if (Factories().windowScript)
        return Factories().windowScript();
    TraceLog("%s", kNoWindowScriptLog);
    return nullptr;
}

std::unique_ptr<TRendererSeam> TEngineSeams::CreateRenderer()
{
    if (Factories().renderer)
        return Factories().renderer();
    TraceLog("%s", kNoRendererLog);
    return nullptr;
}

std::unique_ptr<TSoundManagerSeam> TEngineSeams::CreateSoundManager()
{
    if (Factories().soundManager)
        return Factories().soundManager();
    TraceLog("%s", kNoSoundManagerLog);
    return nullptr;
}

std::unique_ptr<TVectorDrawSeam> TEngineSeams::CreateVectorDraw()
{
    if (Factories().vectorDraw)
        return Factories().vectorDraw();
    TraceLog("%s", kNoVectorDrawLog);
    return nullptr;
}

std::shared_ptr<TTexture> TEngineSeams::LoadTexture(const TString& name)
{
    if (Factories().loadTexture)
        return Factories().loadTexture(name);
    TraceLog("texture: stand-in cannot load %s (no textures yet)", name.CStr());
    return nullptr;
}
