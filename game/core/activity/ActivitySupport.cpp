#include "game/core/activity/ActivitySupport.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"

namespace YOLT::Core {

TModalWindow* GetTopModalWindow()
{
    TWindowManager* windows = GetWindowManager();
    return windows != nullptr ? windows->GetTopModal() : nullptr;
}

bool RunContentScript(TScript& script, const TString& file)
{
    TPlatform* platform = TPlatform::GetInstance();
    return script.RunScript(file, platform != nullptr ? &platform->GetAssetManager() : nullptr);
}

} // namespace YOLT::Core
