/*
 * Reads typed values from a Lua table with fallbacks. Each getter returns its fallback when there
 * is no table, the state is closed or the push fails, and logs a line when the field has the wrong
 * type or is out of range. A reader either borrows a table or owns one it created. Sub and SubAt
 * give owned child readers for nested tables, naming them by dotted or indexed paths for the log
 * lines. Each lookup holds a LuaStackGuard for its scope.
 */
#include "game/core/script/ContentReader.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"

#include <cmath>

namespace YOLT::Core {

ContentReader::ContentReader(TLuaTable* table, TString where, TString name)
    : mTable(table), mWhere(std::move(where)), mName(std::move(name))
{
}

// The owning form keeps the table in mOwned and reads it through mTable, the same as the borrowing
// form.
ContentReader::ContentReader(std::unique_ptr<TLuaTable> table, TString where, TString name)
    : mOwned(std::move(table)), mTable(mOwned.get()), mWhere(std::move(where)),
      mName(std::move(name))
{
}

ContentReader::~ContentReader() = default;
ContentReader::ContentReader(ContentReader&&) noexcept = default;
ContentReader& ContentReader::operator=(ContentReader&&) noexcept = default;

ContentReader ContentReader::Global(lua_State* L, const char* name, const TString& where)
{
    if (L == nullptr)
        return ContentReader(nullptr, where, name);
    LuaStackGuard guard(L);
    TScriptGate::PushGlobal(L, name);
    if (lua_istable(L, -1))
        return ContentReader(std::make_unique<TLuaTable>(L), where, name);
    // A nil global counts as absent and is not logged; any other type that is not a table is
    // logged.
    if (!lua_isnil(L, -1))
        TraceLog(kNotTableLog, where.CStr(), name, lua_typename(L, lua_type(L, -1)));
    return ContentReader(nullptr, where, name);
}

TString ContentReader::KeyName(const char* key) const
{
    // Example: name "shop" and key "price" give "shop.price"; an empty name gives "price".
    return mName.Length() == 0 ? TString(key) : mName + "." + key;
}

// push is called only after the table and state checks, so the lambdas can dereference mTable.
template <class Push>
double ContentReader::ReadNumber(Push push, const TString& key, double fallback,
                                 NumberRange range) const
{
    if (mTable == nullptr || !mTable->IsStateOpen())
        return fallback;
    lua_State* L = mTable->GetState();
    LuaStackGuard guard(L);
    if (!push())
        return fallback;
    // lua_isnumber also accepts strings that convert to numbers, so the string "12" reads 12.
    if (!lua_isnumber(L, -1)) {
        TraceLog(kNotNumberLog, mWhere.CStr(), key.CStr(), lua_typename(L, lua_type(L, -1)),
                 fallback);
        return fallback;
    }
    const double value = lua_tonumber(L, -1);
    // Both bounds are inclusive; a NaN value fails both tests and gets the fallback.
    if (value >= range.low && value <= range.high)
        return value;
    TraceLog(kOutOfRangeLog, mWhere.CStr(), key.CStr(), value, range.low, range.high, fallback);
    return fallback;
}

bool ContentReader::Fits(const char* key, NumberRange range) const
{
    // Answers true when nothing can be checked and for a field that cannot be pushed, so only a
    // present value is judged.
    if (mTable == nullptr || !mTable->IsStateOpen())
        return true;
    lua_State* L = mTable->GetState();
    LuaStackGuard guard(L);
    if (!mTable->PushField(key))
        return true;
    // A non-number becomes NaN, which fails every comparison, so a string such as "x" never fits.
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : std::nan("");
    return value >= range.low && value <= range.high;
}

double ContentReader::Number(const char* key, double fallback, NumberRange range) const
{
    return ReadNumber([&] { return mTable->PushField(key); }, KeyName(key), fallback, range);
}

float ContentReader::Float(const char* key, double fallback, NumberRange range) const
{
    return static_cast<float>(Number(key, fallback, range));
}

int32_t ContentReader::Integer(const char* key, int32_t fallback, NumberRange range) const
{
    // The range is checked on the double before the conversion to an integer.
    return LuaBinding::ToInteger<int32_t>(Number(key, fallback, range));
}

double ContentReader::NumberAt(int index, double fallback, NumberRange range) const
{
    // Example: name "levels" and index 2 give "levels[2]" in log lines.
    return ReadNumber([&] { return mTable->PushFieldByIndex(index); },
                      TString::Printf("%s[%d]", mName.CStr(), index), fallback, range);
}

TString ContentReader::String(const char* key) const
{
    if (mTable == nullptr || !mTable->IsStateOpen())
        return TString();
    lua_State* L = mTable->GetState();
    LuaStackGuard guard(L);
    if (!mTable->PushField(key))
        return TString();
    const int type = lua_type(L, -1);
    // Numbers are accepted as text, since Lua converts numbers to strings.
    if (type != LUA_TSTRING && type != LUA_TNUMBER) {
        TraceLog(kNotTextLog, mWhere.CStr(), KeyName(key).CStr(), lua_typename(L, type));
        return TString();
    }
    return mTable->GetString(key);
}

bool ContentReader::Bool(const char* key, bool fallback) const
{
    // Only a missing table is checked here; the state and type handling are left to GetBool.
    return mTable != nullptr ? mTable->GetBool(key, fallback) : fallback;
}

template <class Push> ContentReader ContentReader::ReadSub(Push push, const TString& key) const
{
    if (mTable == nullptr || !mTable->IsStateOpen())
        return ContentReader(nullptr, mWhere, key);
    lua_State* L = mTable->GetState();
    LuaStackGuard guard(L);
    if (!push())
        return ContentReader(nullptr, mWhere, key);
    // A failed push or a value that is not a table gives an empty reader named by the key, so
    // reads through it return their fallbacks instead of failing.
    if (!lua_istable(L, -1)) {
        TraceLog(kNotTableLog, mWhere.CStr(), key.CStr(), lua_typename(L, lua_type(L, -1)));
        return ContentReader(nullptr, mWhere, key);
    }
    // The new table is built while the pushed value is still on the stack top, before the guard's
    // scope ends.
    return ContentReader(std::make_unique<TLuaTable>(L), mWhere, key);
}

ContentReader ContentReader::Sub(const char* key) const
{
    return ReadSub([&] { return mTable->PushField(key); }, KeyName(key));
}

ContentReader ContentReader::SubAt(int index) const
{
    return ReadSub([&] { return mTable->PushFieldByIndex(index); },
                   TString::Printf("%s[%d]", mName.CStr(), index));
}

} // namespace YOLT::Core
