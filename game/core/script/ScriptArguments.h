#pragma once

// The arguments a script passed to a game function it calls (an activity's published
// operation, an entity's creator), checked as ContentReader checks a table's values: a
// number must be a number within its range, a table must be a table. An argument that is
// missing, of the wrong type or outside its range takes the caller's fallback (the
// documented default, or the value a good earlier call set) with one log line naming the
// script file and line of the call, the function and the argument:
//
//   ERROR: content: <file>:<line>: <Function> argument <n> = <value> is outside <low>..<high>;
//   <fallback> is used ERROR: content: <file>:<line>: <Function> argument <n> is a <type>, not a
//   number; <fallback> is used ERROR: content: <file>:<line>: <Function> argument <n> is a <type>,
//   not a table; it is left out
//
// (a missing argument is "a nil"). Without a script file on the call stack (a call from a
// string of Lua) the place is the fallback place given, the activity's script base. A
// table argument's own values are then read through the ContentReader it gives, whose
// lines name the same place and the function as the table. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/script/LuaReading.h"

#include <cstdint>

class TLuaTable;
struct lua_State;

namespace YOLT::Core {

class ContentReader;

class ScriptArguments
{
public:
    // function names the called function in log lines (a literal, kept by pointer).
    ScriptArguments(lua_State* L, const char* function, const TString& fallbackWhere);

    // The script's place ("<file>:<line>"), or the fallback place.
    const TString& GetWhere() const { return mWhere; }
    // Argument index (from 1) as a number within range, else fallback (logged).
    double Number(int index, double fallback, NumberRange range) const;
    // The same truncated toward zero, or as a float.
    int32_t Integer(int index, int32_t fallback, NumberRange range) const;
    float Float(int index, double fallback, NumberRange range) const;
    // Argument index as a table, read by a reader named after the function; a reader
    // without a table when it is missing or of another type (logged).
    ContentReader Table(int index) const;

    // The table argument of a function published with the engine's binder as a
    // TLuaTable* (an entity's creator): read by a reader named after the function, or a
    // reader without a table when it wraps another type or is null (logged as argument 1).
    // The wrapper knows only the main state, not the script thread that made the call, so
    // the place is the fallback place when the script runs in a thread of its own. The
    // caller keeps argument alive.
    static ContentReader TableOf(TLuaTable* argument, const char* function,
                                 const TString& fallbackWhere);

private:
    TString ArgumentName(int index) const;
    // Logs that argument index is of type, not a table.
    void LogNotTable(int index, const char* type) const;

    lua_State* mState;
    const char* mFunction;
    TString mWhere;
};

} // namespace YOLT::Core
