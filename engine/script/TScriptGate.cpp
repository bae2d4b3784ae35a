/*
 * Wraps each way of running script code in a call that is followed by
 * TScriptBudget::CollectAfterRefusal on the same state, and returns the runner's status unchanged;
 * the global helpers read and write the globals table raw.
 */
#include "engine/script/TScriptGate.h"

#include "engine/script/TScriptBudget.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"

int TScriptGate::Call(lua_State* L, int nargs, int nresults, int handler)
{
    const int status = lua_pcall(L, nargs, nresults, handler);
    TScriptBudget::CollectAfterRefusal(L);
    return status;
}

int TScriptGate::Resume(lua_State* co, int nargs)
{
    const int status = lua_resume(co, nargs);
    TScriptBudget::CollectAfterRefusal(co);
    return status;
}

int TScriptGate::DoChunk(lua_State* L, int status)
{
    // The load status goes in and the run's status comes back.
    status = lua_dochunk(L, status);
    TScriptBudget::CollectAfterRefusal(L);
    return status;
}

int TScriptGate::DoString(lua_State* L, const char* text)
{
    const int status = lua_dostring(L, text);
    TScriptBudget::CollectAfterRefusal(L);
    return status;
}

void TScriptGate::PushGlobal(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    // The name on top is replaced by the raw value, nil when absent.
    lua_rawget(L, LUA_GLOBALSINDEX);
}

void TScriptGate::SetGlobal(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    // Moves the name below the value, so rawset sees key then value and pops both.
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}
