/*
 * Lets a game button's command slot run a script function through the engine button's script
 * hand-off, tracing a line when that is impossible.
 */
#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaFunction.h"
#include "engine/ui/widgets/TButtonLuaAction.h"
#include "game/core/widgets/YoltButtonAction.h"

namespace YOLT::Core {

YoltButton::LuaAction::LuaAction(std::unique_ptr<TLuaFunction> function)
    : mFunction(std::move(function))
{
}

YoltButton::LuaAction::~LuaAction() = default;

void YoltButton::LuaAction::Execute(YoltButton& button)
{
    // A null function and a failed hand-off both end in the same trace.
    if (!mFunction || !TButton::LuaAction::HandToScript(*mFunction, button.GetName()))
        TraceLog("widgets: button %s: its command's script is gone", button.GetName().CStr());
}

} // namespace YOLT::Core
