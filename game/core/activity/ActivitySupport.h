#pragma once

// Small services the activity classes share: the modal window on top (whose clock times
// an activity) and running a content script file in a script state.

#include "engine/foundation/core/TString.h"

class TModalWindow;
class TScript;

namespace YOLT::Core {

// The window manager's top modal window, or null without a window manager.
TModalWindow* GetTopModalWindow();
// Runs file (a content path) in script through the platform's code cache; false for a
// missing file (silently) or a script that failed (logged by the script).
bool RunContentScript(TScript& script, const TString& file);
// The same for a script an activity is made of (its day scripts, its story): one that is
// missing, empty, a folder or a device (never opened), or that fails, is said in a log
// line naming it and why (kActivityScriptLog); false then.
bool RunActivityScript(TScript& script, const TString& file);
// The file, what is wrong with it.
inline constexpr const char* kActivityScriptLog =
    "ERROR: activity: %s %s; the activity goes on without it";

} // namespace YOLT::Core
