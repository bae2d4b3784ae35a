#pragma once

// What a game button's command slot runs (YoltButton::SetAction), and the command written
// in script: each run hands the window script a "LuaAction:" message named after the
// button together with the function, through TWindowManager::PassMessageToScript, which
// runs it in the dialog's coroutine (or queues it while that is busy), as the engine's
// button commands run.

#include "game/core/widgets/YoltButton.h"

#include <memory>

class TLuaFunction;

namespace YOLT::Core {

class YoltButton::Action
{
public:
    virtual ~Action() = default;
    virtual void Execute(YoltButton& button) = 0;
};

class YoltButton::LuaAction final : public YoltButton::Action
{
public:
    // Keeps function for the life of the action.
    explicit LuaAction(std::unique_ptr<TLuaFunction> function);
    ~LuaAction() override;

    // Nothing without a window manager or once the function's script state is closed.
    void Execute(YoltButton& button) override;

private:
    std::unique_ptr<TLuaFunction> mFunction;
};

} // namespace YOLT::Core
