/*
 * Checks the arguments a Lua call passed to a game function. Each rejected argument is logged with
 * the script place, which is found once at construction. Number does the type and range check, and
 * Integer and Float are built on it. Table and TableOf wrap a table value in a ContentReader named
 * after the function, and share LogNotTable for the "not a table" line. Each value pushed onto the
 * stack is pushed under a LuaStackGuard.
 */
#include "game/core/script/ScriptArguments.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/ui/script/ScriptPosition.h"
#include "game/core/script/ContentReader.h"

#include <memory>

namespace YOLT::Core {

namespace {

// A missing argument reads as nil.
const char* TypeName(lua_State* L, int index)
{
    // For an index past the last argument, lua_type gives LUA_TNONE, and Lua names that "no
    // value". It is mapped to nil so that a missing argument logs as "a nil".
    const int type = lua_type(L, index);
    return lua_typename(L, type == LUA_TNONE ? LUA_TNIL : type);
}

} // namespace

ScriptArguments::ScriptArguments(lua_State* L, const char* function, const TString& fallbackWhere)
    : mState(L), mFunction(function), mWhere(FindScriptFilePosition(L))
{
    // An empty place means no script file is on the call stack, as for a call from a string of
    // Lua; the caller's place is used then.
    if (mWhere.Length() == 0)
        mWhere = fallbackWhere;
}

TString ScriptArguments::ArgumentName(int index) const
{
    // For example, function "CreateFigure" and index 2 give "CreateFigure argument 2".
    return TString::Printf("%s argument %d", mFunction, index);
}

double ScriptArguments::Number(int index, double fallback, NumberRange range) const
{
    if (mState == nullptr)
        return fallback;
    // lua_isnumber also accepts a string holding a number, such as "12", which lua_tonumber then
    // converts. A missing argument fails here.
    if (!lua_isnumber(mState, index)) {
        TraceLog(ContentReader::kNotNumberLog, mWhere.CStr(), ArgumentName(index).CStr(),
                 TypeName(mState, index), fallback);
        return fallback;
    }
    const double value = lua_tonumber(mState, index);
    // Both bounds are inclusive, and NaN fails both comparisons and so is logged. With
    // kPlaceRange, 2000 passes, while 2000.5 gives the fallback. The fallback itself is never
    // checked against the range.
    if (value >= range.low && value <= range.high)
        return value;
    TraceLog(kOutOfRangeLog, mWhere.CStr(), ArgumentName(index).CStr(), value, range.low,
             range.high, fallback);
    return fallback;
}

int32_t ScriptArguments::Integer(int index, int32_t fallback, NumberRange range) const
{
    // The range is checked on the double before it is converted, so the range also bounds the
    // integer.
    return LuaBinding::ToInteger<int32_t>(Number(index, fallback, range));
}

float ScriptArguments::Float(int index, double fallback, NumberRange range) const
{
    return static_cast<float>(Number(index, fallback, range));
}

ContentReader ScriptArguments::Table(int index) const
{
    if (mState == nullptr)
        return ContentReader(nullptr, mWhere, mFunction);
    if (!lua_istable(mState, index)) {
        LogNotTable(index, TypeName(mState, index));
        return ContentReader(nullptr, mWhere, mFunction);
    }
    LuaStackGuard guard(mState);
    // The argument is copied to the top of the stack before the TLuaTable is built from the state.
    // The reader owns the new table.
    lua_pushvalue(mState, index);
    return ContentReader(std::make_unique<TLuaTable>(mState), mWhere, mFunction);
}

void ScriptArguments::LogNotTable(int index, const char* type) const
{
    TraceLog(ContentReader::kNotTableLog, mWhere.CStr(), ArgumentName(index).CStr(), type);
}

ContentReader ScriptArguments::TableOf(TLuaTable* argument, const char* function,
                                       const TString& fallbackWhere)
{
    // A closed state is treated like a null argument and logged as argument 1 being a nil.
    lua_State* L = argument != nullptr && argument->IsStateOpen() ? argument->GetState() : nullptr;
    const ScriptArguments arguments(L, function, fallbackWhere);
    if (L == nullptr) {
        arguments.LogNotTable(1, "nil");
        return ContentReader(nullptr, arguments.mWhere, function);
    }
    LuaStackGuard guard(L);
    // The wrapped value is pushed only so that its type can be checked. The reader gets the
    // caller's pointer, not a table of its own, so the caller must keep the argument alive.
    argument->Push();
    if (!lua_istable(L, -1)) {
        arguments.LogNotTable(1, TypeName(L, -1));
        return ContentReader(nullptr, arguments.mWhere, function);
    }
    return ContentReader(argument, arguments.mWhere, function);
}

} // namespace YOLT::Core
