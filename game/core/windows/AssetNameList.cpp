#include "game/core/windows/AssetNameList.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/lua/LuaApi.h"

#include <cstring>

namespace YOLT::Core {

namespace {

// Nesting deeper than this is taken for a table that holds itself.
constexpr int kMostDepth = 64;

// The string at index, or empty for any other kind (numbers are not names).
TString StringAt(lua_State* L, int index)
{
    return lua_type(L, index) == LUA_TSTRING ? TString(lua_tostring(L, index)) : TString();
}

// visit(L) for every pair of the table at index, its key at -2 and its value at -1 (the
// visit leaves the stack as it found it). Nothing for anything but a table.
template <class Visit> void ForEachPair(lua_State* L, int index, const Visit& visit)
{
    if (L == nullptr || !lua_istable(L, index))
        return;
    LuaStackGuard guard(L);
    const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        visit(L);
        lua_pop(L, 1);
    }
}

} // namespace

void AssetNameList::AddFromScript(lua_State* L, int index)
{
    ForEachPair(L, index, [this](lua_State* state) {
        if (!lua_istable(state, -1))
            return;
        const bool sounds = lua_type(state, -2) == LUA_TSTRING &&
                            std::strcmp(lua_tostring(state, -2), "sounds") == 0;
        if (sounds)
            AddSoundNames(state, -1);
        else
            AddAssetNames(state, -1);
    });
}

void AssetNameList::AddAssetNames(lua_State* L, int index)
{
    AddAssetNames(L, index, 0);
}

void AssetNameList::AddAssetNames(lua_State* L, int index, int depth)
{
    if (depth > kMostDepth) {
        TraceLog("windows: loading: asset names nested deeper than %d tables are skipped",
                 kMostDepth);
        return;
    }
    ForEachPair(L, index, [this, depth](lua_State* state) {
        if (lua_istable(state, -1)) {
            AddAssetNames(state, -1, depth + 1);
            return;
        }
        const TString name = StringAt(state, -1);
        if (name.Length() > 0)
            mNames.push_back(name);
    });
}

void AssetNameList::AddSoundNames(lua_State* L, int index)
{
    ForEachPair(L, index, [this](lua_State* state) {
        if (!lua_istable(state, -1))
            return;
        const int pair = lua_gettop(state);
        lua_rawgeti(state, pair, 1);
        const TString name = StringAt(state, -1);
        lua_rawgeti(state, pair, 2);
        const TString category = StringAt(state, -1);
        lua_pop(state, 2);
        if (name.Length() == 0)
            return;
        mNames.push_back(name);
        mCategories[name] = category.Length() > 0 ? category : TString(kDefaultCategory);
    });
}

TString AssetNameList::GetCategory(const TString& name) const
{
    const auto found = mCategories.find(name);
    return found != mCategories.end() ? found->second : TString();
}

bool AssetNameList::IsSoundName(const TString& name)
{
    return std::strstr(name.CStr(), ".ogg") != nullptr;
}

} // namespace YOLT::Core
