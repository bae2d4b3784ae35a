#include "game/core/display/DisplaySettings.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TScript.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"

#include <cmath>
#include <limits>

namespace YOLT::Core {

namespace {

// Pushes the global name and answers its type.
int PushGlobal(lua_State* L, const char* name)
{
    TScriptGate::PushGlobal(L, name);
    return lua_type(L, -1);
}

void ReadInteger(lua_State* L, const char* name, int32_t& value)
{
    LuaStackGuard guard(L);
    if (PushGlobal(L, name) != LUA_TNUMBER)
        return;
    const double number = std::trunc(lua_tonumber(L, -1));
    if (std::isnan(number) || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        return;
    value = static_cast<int32_t>(number);
}

void ReadBoolean(lua_State* L, const char* name, bool& value)
{
    LuaStackGuard guard(L);
    if (PushGlobal(L, name) == LUA_TBOOLEAN)
        value = lua_toboolean(L, -1) != 0;
}

} // namespace

DisplaySettings& DisplaySettings::Instance()
{
    static DisplaySettings settings(ScreenTransform::Instance());
    return settings;
}

void DisplaySettings::Reset()
{
    mWidth = kDefaultWidth;
    mHeight = kDefaultHeight;
    mFullScreen = false;
    mCursor = true;
}

DisplaySettings::DisplaySettings(ScreenTransform& transform) : mTransform(transform) {}

void DisplaySettings::ReadConfig(const TString& file)
{
    TScript* script = WindowScript::Get();
    if (script == nullptr || !script->RunScript(file, nullptr))
        return;
    lua_State* L = script->GetState();
    ReadInteger(L, "width", mWidth);
    ReadInteger(L, "height", mHeight);
    ReadBoolean(L, "fullscreen", mFullScreen);
    ReadBoolean(L, "cursor", mCursor);
}

void DisplaySettings::Load(const TString& file, const UserManager& users)
{
    ReadConfig(file);
    const bool fullScreen = users.UserCount() > 0 ? users.IsFullscreenSaved() : mFullScreen;
    Apply(fullScreen);
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->ShowMouse(mCursor);
}

bool DisplaySettings::Apply(bool fullScreen)
{
    ResetTransform();
    // The display may run in the other mode (a full screen that the window system did
    // not grant, a window that does not fit the desktop); the picture is fitted either way.
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->SetDisplay(mWidth, mHeight, fullScreen);
    NotifyDisplayChanged();
    return true;
}

bool DisplaySettings::ToggleFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return Apply(!(platform != nullptr && platform->IsFullScreen()));
}

void DisplaySettings::OnFullScreenToggled(bool /*fullScreen*/)
{
    ResetTransform();
    NotifyDisplayChanged();
}

void DisplaySettings::PublishScriptFunctions(lua_State* L)
{
    ScriptPublisher(L, *this, mLifeline)
        .Add<&DisplaySettings::ToggleFullScreen>("ToggleFullScreen");
}

void DisplaySettings::ResetTransform()
{
    // The engine shows the 800 x 600 picture fitted into the whole desktop, its shape kept
    // and bars beside it, and maps the pointer back: the play area is never squeezed, in
    // either mode. A fit left from before is undone with the windows' next placing.
    mTransform.ResetToIdentity();
}

void DisplaySettings::NotifyDisplayChanged()
{
    ++mSwitches;
    BaseGame* game = BaseGame::Instance();
    if (game == nullptr)
        return;
    game->OnDisplayChanged();
    mTransform.CommitPrevious();
}

} // namespace YOLT::Core
