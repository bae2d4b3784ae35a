/*
 * Starts a particle effect: the file is checked, the system is optionally reset and then loaded,
 * and finally handed to the running activity's foreground and switched on through its script
 * global. Each failing step ends the system with Done instead of leaving it pending.
 */
#include "game/core/activity/SpawnParticleSystem.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/game/BaseGame.h"

namespace YOLT::Core {

namespace {

// Follows game, activity manager and current activity, answering null as soon as any of them is
// missing.
BaseActivity* CurrentActivity()
{
    BaseGame* game = BaseGame::Instance();
    ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    return manager != nullptr ? manager->GetCurrentActivity() : nullptr;
}

} // namespace

void SpawnParticleSystem(TLuaParticleSystem* system, const TString& effectFile, bool reset,
                         const TVec3& position)
{
    if (system == nullptr)
        return;
    // An effect that cannot load is over at once, so that nothing waits on it for ever.
    if (!HasEffectFile(effectFile)) {
        system->Done();
        return;
    }
    // The reset comes only after the file check, so a missing file leaves the system as it was.
    if (reset)
        system->Reset();
    if (!system->Load(effectFile)) {
        system->Done(); // the system's log says why
        return;
    }
    if (BaseActivity* activity = CurrentActivity())
        activity->AddForegroundParticles(system, position);
    if (TScript* script = system->GetScript())
        script->SetGlobalBool("gActive", true);
}

bool HasEffectFile(const TString& effectFile)
{
    if (effectFile.Length() != 0 && FileExists(effectFile))
        return true;
    TraceLog("activity: particles: no effect file \"%s\"; the effect counts as done",
             effectFile.CStr());
    return false;
}

} // namespace YOLT::Core
