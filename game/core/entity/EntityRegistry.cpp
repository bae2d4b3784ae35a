/*
 * Keeps the table of script constructors by name and publishes it into a Lua state. Register fills
 * the map and Find reads it. ExposeToLua turns each entry into a global function of the state,
 * then leaves a mark in that state's registry; IsExposedTo reads the mark, so later calls on the
 * same state publish nothing.
 */
#include "game/core/entity/EntityRegistry.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "game/core/script/WindowScript.h"

namespace YOLT::Core {

namespace {

// Marks, in a state's registry, the registry whose constructors it has: the key is the
// registry's address, so two registries never take each other's mark.
void PushExposedKey(lua_State* L, const EntityRegistry& registry)
{
    lua_pushlightuserdata(L, const_cast<EntityRegistry*>(&registry));
}

} // namespace

EntityRegistry& EntityRegistry::Instance()
{
    // A function-local static, built on the first call and destroyed at process exit.
    static EntityRegistry registry;
    return registry;
}

bool EntityRegistry::Register(const TString& name, EntityCreator creator)
{
    if (name.Length() == 0 || creator == nullptr) {
        TraceLog("ERROR: entity: constructor \"%s\" refused: it needs a name and a creator",
                 name.CStr());
        return false;
    }
    // emplace inserts nothing when the name is taken, so the first creator stays and second
    // reports false.
    if (!mCreators.emplace(name, creator).second) {
        TraceLog("ERROR: entity: constructor \"%s\" is registered already; the first one stays",
                 name.CStr());
        return false;
    }
    return true;
}

EntityCreator EntityRegistry::Find(const TString& name) const
{
    const auto found = mCreators.find(name);
    return found == mCreators.end() ? nullptr : found->second;
}

bool EntityRegistry::ExposeToLua()
{
    return ExposeToLua(WindowScript::GetState());
}

bool EntityRegistry::ExposeToLua(lua_State* L)
{
    if (L == nullptr || mCreators.empty() || IsExposedTo(L))
        return false;
    for (const auto& [name, creator] : mCreators)
        PublishFunction(L, name.CStr(), creator);
    // The key and the value are pushed, and rawset pops both without touching metatables, so the
    // stack ends as it began.
    PushExposedKey(L, *this);
    lua_pushboolean(L, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

bool EntityRegistry::IsExposedTo(lua_State* L) const
{
    if (L == nullptr)
        return false;
    PushExposedKey(L, *this);
    // An unmarked state yields nil, which reads as false; the pop leaves the stack as it was.
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool exposed = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return exposed;
}

} // namespace YOLT::Core
