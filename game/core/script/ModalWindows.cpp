/*
 * Builds a line of Lua such as "DoModal('scripts/windows/intro.lua')" and runs it through the
 * window manager against the top modal window. Both public calls share one helper, which returns
 * the window script only once the text has run. A name is refused before the text is built when
 * one of its characters would end or break the single-quoted string.
 */
#include "game/core/script/ModalWindows.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/script/WindowScript.h"

namespace YOLT::Core {

namespace {

bool CanStandInText(const TString& name)
{
    for (int i = 0; i < name.Length(); ++i) {
        const char c = name.CharAt(i);
        if (c == '\'' || c == '"' || c == '\\' || c == '\n' || c == '\r')
            return false;
    }
    return true;
}

TScript* RunWindowCommand(const char* command, const TString& name)
{
    TWindowManager* manager = GetWindowManager();
    TScript* script = WindowScript::Get();
    if (manager == nullptr || script == nullptr)
        return nullptr;
    // A quote would close the Lua string early, and a backslash or line break would change what it
    // holds. Names are checked only once a manager and a script exist, so a missing script logs
    // nothing.
    if (!CanStandInText(name)) {
        TraceLog("ERROR: windows: %s: \"%s\" is no window script name", command, name.CStr());
        return nullptr;
    }
    manager->RunScriptString(manager->GetTopModal(),
                             TString::Printf("%s('scripts/windows/%s')", command, name.CStr()));
    return script;
}

} // namespace

TScript* RunDoModal(const TString& name)
{
    return RunWindowCommand("DoModal", name);
}

TScript* RunSwapToModal(const TString& name)
{
    return RunWindowCommand("SwapToModal", name);
}

} // namespace YOLT::Core
