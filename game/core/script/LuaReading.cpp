#include "game/core/script/LuaReading.h"

#include "engine/script/LuaStackGuard.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/WindowScript.h"

namespace YOLT::Core {

namespace {

// Pushes the list: parent's field (read as a call, "__index" applied), or the global as
// stored. True when it is a table.
bool PushList(lua_State* L, const char* name, TLuaTable* parent)
{
    if (parent != nullptr) {
        if (!parent->PushField(name))
            return false;
    } else {
        TScriptGate::PushGlobal(L, name);
    }
    return lua_istable(L, -1);
}

} // namespace

std::unique_ptr<TLuaTable> GetSubTable(TLuaTable* table, const char* name)
{
    return table != nullptr ? table->GetTable(name) : nullptr;
}

std::optional<std::vector<TString>> ReadLuaStringArray(const char* name, TLuaTable* parent)
{
    lua_State* L = WindowScript::GetState();
    if (L == nullptr)
        return std::nullopt;
    LuaStackGuard guard(L);
    if (!PushList(L, name, parent))
        return std::nullopt;
    const int list = lua_gettop(L);
    std::vector<TString> strings;
    lua_pushnil(L);
    while (lua_next(L, list) != 0) {
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
            // A copy, so that converting a number leaves the key alone.
            lua_pushvalue(L, -1);
            strings.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return strings;
}

double ReadNumberInRange(TLuaTable& table, const char* key, double fallback, NumberRange range,
                         const char* where)
{
    return ContentReader(&table, where).Number(key, fallback, range);
}

} // namespace YOLT::Core
