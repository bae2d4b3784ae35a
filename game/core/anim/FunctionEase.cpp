/*
 * Wraps a registered easing function as a Tween. The constructor joins the script's functionName
 * and easingMethod into a registry name, looks that name up, and copies every pair of the params
 * table into the parameter map. GetValue then passes its arguments, plus the map, to the chosen
 * function, which stays LinearEase until a lookup succeeds.
 */
#include "game/core/anim/FunctionEase.h"

#include "engine/script/LuaMarshal.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"
#include "game/core/anim/EaseFunctions.h"

#include <memory>

namespace YOLT::Core::Tweening {

FunctionEase::FunctionEase(TLuaTable* table) : Tween(table), mFunction(LinearEase)
{
    if (table == nullptr)
        return;
    const TString name = table->GetString("functionName", "Linear") +
                         "::" + table->GetString("easingMethod", "easeOut");
    // Find may answer null for an unregistered name such as "Cubic::easeSideways"; SetEaseFunction
    // ignores null, so LinearEase from the initializer stays.
    SetEaseFunction(EaseFunctionRegistry::Find(name));
    if (std::unique_ptr<TLuaTable> params = table->GetTable("params"))
        ReadParameters(*params);
}

void FunctionEase::SetEaseFunction(EaseFunction function)
{
    if (function != nullptr)
        mFunction = function;
}

void FunctionEase::ReadParameters(TLuaTable& params)
{
    lua_State* L = params.GetState();
    std::unique_ptr<TLuaObjectWrapper> key;
    while (std::unique_ptr<TLuaObjectWrapper> value = params.Next(key)) {
        // Each pass pushes the key and the value, reads both, then pops both, so the Lua stack is
        // back at its old height before Next runs again.
        key->Push(L);
        const TString name = GetLuaStringArg(L, -1);
        value->Push(L);
        // lua_tonumber gives 0 for a value that is not a number or numeric string, so such a
        // parameter is stored as 0.
        const double number = lua_tonumber(L, -1);
        lua_pop(L, 2);
        SetParameter(name, static_cast<float>(number));
    }
}

float FunctionEase::GetValue(float time, float begin, float change, float duration) const
{
    // Written as a negated comparison so that a NaN duration also takes this branch.
    if (!(duration > 0))
        return begin + change;
    // An empty map is handed over as null rather than as a pointer to nothing.
    return mFunction(time, begin, change, duration, mParameters.empty() ? nullptr : &mParameters);
}

} // namespace YOLT::Core::Tweening
