/*
 * Two helpers the activities share: finding the modal window on top, and running a content script
 * through the platform's asset manager. RunActivityScript checks the file first, then runs it, and
 * logs any problem with the file's name.
 */
#include "game/core/activity/ActivitySupport.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/FileProblem.h"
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
    // Without a platform instance the script is run with a null asset manager.
    return script.RunScript(file, platform != nullptr ? &platform->GetAssetManager() : nullptr);
}

bool RunActivityScript(TScript& script, const TString& file)
{
    // An empty script runs well and does nothing: a day or a story without its content.
    if (const TString problem = DescribeFileProblem(file); problem.Length() > 0) {
        TraceLog(kActivityScriptLog, file.CStr(), problem.CStr());
        return false;
    }
    // A failing script reports its own error, so this log line only names the file.
    if (!RunContentScript(script, file)) {
        TraceLog(kActivityScriptLog, file.CStr(), "failed (its error is above)");
        return false;
    }
    return true;
}

} // namespace YOLT::Core
