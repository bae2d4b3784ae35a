#include "game/core/activity/SpawnParticleSystem.h"

#include "engine/foundation/files/TFile.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/game/BaseGame.h"

namespace YOLT::Core {

namespace {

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
    if (system == nullptr || effectFile.Length() == 0 || !FileExists(effectFile))
        return;
    if (reset)
        system->Reset();
    system->Load(effectFile);
    if (BaseActivity* activity = CurrentActivity())
        activity->AddForegroundParticles(system, position);
    if (TScript* script = system->GetScript())
        script->DoLuaString("gActive = true");
}

} // namespace YOLT::Core
