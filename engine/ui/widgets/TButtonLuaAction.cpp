/*
 * Runs a button command written in script. Each press pushes the kept function and hands the
 * window manager a "LuaAction:" message plus a new handle built from the function's state, while
 * the action keeps its own handle. Execute logs when there is no function or the handoff is
 * refused.
 */
#include "engine/ui/widgets/TButtonLuaAction.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaFunction.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/TWindowServices.h"

TButton::LuaAction::LuaAction(std::unique_ptr<TLuaFunction> function)
    : mFunction(std::move(function))
{
}

TButton::LuaAction::~LuaAction() = default;

void TButton::LuaAction::Execute(TButton& button)
{
    // A missing function and a refused handoff both end in the same log line; nothing is reported
    // back to the caller.
    if (!mFunction || !HandToScript(*mFunction, button.GetName()))
        TraceLog("ui: button %s: its command's script is gone", button.GetName().CStr());
}

bool TButton::LuaAction::HandToScript(const TLuaFunction& function, const TString& buttonName)
{
    TWindowServices* manager = GetWindowServices();
    if (manager == nullptr || !function.IsStateOpen())
        return false;
    // The function is pushed onto its state just before a new handle is built from that same
    // state, so these two steps stay together and in this order.
    function.Push();
    auto handed = std::make_unique<TLuaFunction>(function.GetState());
    manager->PassMessageToScript(
        std::make_unique<TMessage>(TMessage::kLuaAction, TString("LuaAction:") + buttonName),
        std::move(handed));
    return true;
}
