/*
 * Reads fields of a Lua table held by a TLuaTable handle and walks its entries. Each lookup runs
 * as a protected call, so an error raised by "__index" or by next is logged rather than raised.
 * PushFieldWith is the common path: it leaves the value on top. The typed readers wrap it in a
 * LuaStackGuard and turn a closed state, a non-table or a nil field into the caller's default.
 */
#include "engine/script/TLuaTable.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TLuaStateRecord.h"
#include "engine/script/TScript.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"

namespace {

// Arguments: table, key. Result: table[key] with "__index" applied.
int GetField(lua_State* L)
{
    // Within ProtectedCall, index 1 is the table, and the key on top is replaced by the value.
    lua_gettable(L, 1);
    return 1;
}

// Arguments: table, key. Results: next key and value, or none at the end.
int NextEntry(lua_State* L)
{
    // lua_next pops the key and pushes the next key and value, or pushes nothing at the end.
    return lua_next(L, 1) ? 2 : 0;
}

// Runs fn over the nargs values on top under protection; a failure is logged and
// leaves nothing. Returns the number of results left, or -1 after an error.
int ProtectedCall(lua_State* L, lua_CFunction fn, int nargs)
{
    // base is the slot below the arguments. For example, with top 5 and nargs 2, base is 3 and fn
    // is inserted at 4, below the two arguments.
    int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, fn);
    lua_insert(L, base + 1);
    if (TScriptGate::Call(L, nargs, LUA_MULTRET) != 0) {
        const char* message = lua_tostring(L, -1);
        TraceLog("Lua error: %s", message ? message : "(error object is not a string)");
        lua_settop(L, base);
        return -1;
    }
    return lua_gettop(L) - base;
}

} // namespace

template <class PushKey> bool TLuaTable::PushFieldWith(PushKey pushKey)
{
    if (!IsStateOpen())
        return false;
    lua_State* L = GetState();
    int top = lua_gettop(L);
    Push();
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return false;
    }
    pushKey(L);
    // A nil field counts as absent, and the stack goes back to top.
    if (ProtectedCall(L, GetField, 2) != 1 || lua_isnil(L, -1)) {
        lua_settop(L, top);
        return false;
    }
    return true;
}

bool TLuaTable::PushField(const char* key)
{
    return PushFieldWith([key](lua_State* L) { lua_pushstring(L, key); });
}

bool TLuaTable::PushFieldByIndex(double index)
{
    return PushFieldWith([index](lua_State* L) { lua_pushnumber(L, index); });
}

template <class PushKey> TString TLuaTable::ReadString(PushKey pushKey, const TString& defaultValue)
{
    if (!IsStateOpen())
        return defaultValue;
    LuaStackGuard guard(GetState());
    if (!PushFieldWith(pushKey))
        return defaultValue;
    const char* text = lua_tostring(GetState(), -1);
    // A present field that is neither a string nor a number reads as empty, not as the default.
    if (text == nullptr)
        return TString();
    return TString(text, static_cast<int>(lua_strlen(GetState(), -1)));
}

template <class PushKey> double TLuaTable::ReadNumber(PushKey pushKey, double defaultValue)
{
    if (!IsStateOpen())
        return defaultValue;
    LuaStackGuard guard(GetState());
    if (!PushFieldWith(pushKey))
        return defaultValue;
    // A field that is present but not numeric gives lua_tonumber's 0, not the default.
    return lua_tonumber(GetState(), -1);
}

template <class PushKey> std::unique_ptr<TLuaTable> TLuaTable::ReadTable(PushKey pushKey)
{
    if (!IsStateOpen())
        return nullptr;
    LuaStackGuard guard(GetState());
    if (!PushFieldWith(pushKey) || !lua_istable(GetState(), -1))
        return nullptr;
    // The handle is built from the table on top before the guard restores the stack.
    return std::make_unique<TLuaTable>(GetState());
}

TString TLuaTable::GetString(const char* key, const TString& defaultValue)
{
    return ReadString([key](lua_State* L) { lua_pushstring(L, key); }, defaultValue);
}

TString TLuaTable::GetStringByIndex(double index, const TString& defaultValue)
{
    return ReadString([index](lua_State* L) { lua_pushnumber(L, index); }, defaultValue);
}

double TLuaTable::GetNumber(const char* key, double defaultValue)
{
    return ReadNumber([key](lua_State* L) { lua_pushstring(L, key); }, defaultValue);
}

double TLuaTable::GetNumberByIndex(double index, double defaultValue)
{
    return ReadNumber([index](lua_State* L) { lua_pushnumber(L, index); }, defaultValue);
}

bool TLuaTable::GetBool(const char* key, bool defaultValue)
{
    if (!IsStateOpen())
        return defaultValue;
    LuaStackGuard guard(GetState());
    if (!PushField(key))
        return defaultValue;
    // Any present value other than false reads as true, so a field holding 0 gives true.
    return lua_toboolean(GetState(), -1) != 0;
}

std::unique_ptr<TLuaTable> TLuaTable::GetTable(const char* key)
{
    return ReadTable([key](lua_State* L) { lua_pushstring(L, key); });
}

std::unique_ptr<TLuaTable> TLuaTable::GetTableByIndex(double index)
{
    return ReadTable([index](lua_State* L) { lua_pushnumber(L, index); });
}

TColor TLuaTable::GetColorByIndex(double index, const TColor& defaultValue)
{
    std::unique_ptr<TLuaTable> entry = GetTableByIndex(index);
    if (!entry)
        return defaultValue;
    // Each missing channel takes the default's own channel, so {1, 0.5} keeps the default b and a.
    return TColor(static_cast<float>(entry->GetNumberByIndex(1, defaultValue.r)),
                  static_cast<float>(entry->GetNumberByIndex(2, defaultValue.g)),
                  static_cast<float>(entry->GetNumberByIndex(3, defaultValue.b)),
                  static_cast<float>(entry->GetNumberByIndex(4, defaultValue.a)));
}

std::unique_ptr<TLuaObjectWrapper> TLuaTable::Next(std::unique_ptr<TLuaObjectWrapper>& key)
{
    // The caller's key is taken in every case. After a failure or the last entry it is null, which
    // ends an iteration loop.
    std::unique_ptr<TLuaObjectWrapper> previous = std::move(key);
    if (!IsStateOpen())
        return nullptr;
    lua_State* L = GetState();
    LuaStackGuard guard(L);
    Push();
    if (!lua_istable(L, -1))
        return nullptr;
    if (previous)
        previous->Push();
    else
        lua_pushnil(L);
    previous.reset();
    if (ProtectedCall(L, NextEntry, 2) != 2)
        return nullptr;
    auto value = std::make_unique<TLuaObjectWrapper>(L);
    key = std::make_unique<TLuaObjectWrapper>(L);
    return value;
}

void TLuaTable::AutoRelease(lua_State* L)
{
    if (!IsStateOpen()) {
        // With the state closed, the handle is deleted at once, and the caller must not touch it
        // again.
        delete this;
        return;
    }
    // ForState maps a coroutine to its script and falls back to the main thread's script. With no
    // script, the record deletes the table when the state closes.
    TScript* script = TScript::ForState(L != nullptr ? L : GetState());
    if (script != nullptr)
        script->AddAutoRelease(this);
    else
        TLuaStateRecord::Of(GetState())->mOrphans.push_back(this);
}
