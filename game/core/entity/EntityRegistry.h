#pragma once

// The script constructors of entity classes, by class name. Each game area registers its
// entity classes' creators with an explicit Register...() call from RegisterGameTypes
// (game/core/GameStartup.cpp); ExposeToLua, called there after every area's
// registration, makes each entry a global function of the window script's state, named
// like the class, that level and minigame scripts call with one table of properties:
//
//     StationShower{EntityName = "shower1", x = 120, y = 340}
//
// The function hands the table to the creator and returns nothing. A creator builds its
// entity, calls Entity::LoadFromTable and places it (usually into the current activity).
// NOTE: the table handle is released at the script's next RunFunction or Resume: a
// creator reads every key it needs before it runs any script code.
//
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstddef>
#include <map>

class TLuaTable;
struct lua_State;

namespace YOLT::Core {

// Builds one entity from a script's property table (never null; a missing table reads
// as an empty one).
using EntityCreator = void (*)(TLuaTable* properties);

class EntityRegistry
{
public:
    // The one registry, built on first use.
    static EntityRegistry& Instance();

    EntityRegistry() = default;
    EntityRegistry(const EntityRegistry&) = delete;
    EntityRegistry& operator=(const EntityRegistry&) = delete;

    // True when name was new. A name registered already keeps its first creator; that,
    // an empty name and a null creator are refused with a log line.
    bool Register(const TString& name, EntityCreator creator);
    // The creator registered under name, or null.
    EntityCreator Find(const TString& name) const;
    size_t GetCount() const { return mCreators.size(); }
    // Forgets every creator (a new process's registry).
    void Clear() { mCreators.clear(); }

    // Publishes every entry, in name order, into the window script's state (nothing
    // without one). Once per state: a state that has the constructors already, and an
    // empty registry, are left alone. True when this call published them.
    bool ExposeToLua();
    bool ExposeToLua(lua_State* L);
    // Whether L has the constructors of this registry.
    bool IsExposedTo(lua_State* L) const;

private:
    std::map<TString, EntityCreator> mCreators;
};

} // namespace YOLT::Core
