#pragma once

// Reads one script table of the game's content (an activity's property table, a table a
// level script hands to a Lua function, a script's global table) with every value checked:
// a number must be a number and lie in its range, a name must be a string (or a number's
// text), a sub-table must be a table. A value that is absent takes its fallback quietly;
// one of the wrong type, or a number outside its range (NaN and the infinities are), takes
// its fallback with one log line naming where the table is read and the key:
//
//   ERROR: content: <where>: <table.key> = <value> is outside <low>..<high>; <fallback> is used
//   ERROR: content: <where>: <table.key> is a <type>, not a number; <fallback> is used
//
// where names the file (or the script base of an activity's scripts) and name the table
// inside it ("" for the file's own table, as for a Lua function's argument where the
// function names it). A reader without a table (its table is missing) answers every
// fallback and logs nothing: whoever needed the table says so. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/script/LuaReading.h"

#include <cstdint>
#include <memory>

class TLuaTable;
struct lua_State;

namespace YOLT::Core {

class ContentReader
{
public:
    // where, key, the value's type name, fallback.
    static constexpr const char* kNotNumberLog =
        "ERROR: content: %s: %s is a %s, not a number; %g is used";
    // where, key, the value's type name.
    static constexpr const char* kNotTextLog =
        "ERROR: content: %s: %s is a %s, not a name; none is used";
    static constexpr const char* kNotTableLog =
        "ERROR: content: %s: %s is a %s, not a table; it is left out";

    // Reads table (may be null); the caller keeps it alive.
    ContentReader(TLuaTable* table, TString where, TString name = TString());
    // Reads a table of its own (may be null).
    ContentReader(std::unique_ptr<TLuaTable> table, TString where, TString name = TString());
    ~ContentReader();
    ContentReader(ContentReader&&) noexcept;
    ContentReader& operator=(ContentReader&&) noexcept;

    // The global table name of the script state L (may be null); a global of another
    // type is logged as above.
    static ContentReader Global(lua_State* L, const char* name, const TString& where);

    bool HasTable() const { return mTable != nullptr; }
    TLuaTable* GetTable() const { return mTable; }
    const TString& GetWhere() const { return mWhere; }
    // The table's name as log lines give it ("" for the file's own table).
    const TString& GetName() const { return mName; }

    // Whether table[key] is absent, or a number within range (nothing is logged).
    bool Fits(const char* key, NumberRange range) const;
    double Number(const char* key, double fallback, NumberRange range) const;
    float Float(const char* key, double fallback, NumberRange range) const;
    // Truncated toward zero after the check (so the range bounds the integer too).
    int32_t Integer(const char* key, int32_t fallback, NumberRange range) const;
    // Entry [index] of the table as a list.
    double NumberAt(int index, double fallback, NumberRange range) const;
    // A string or a number's text; another type gives "" (logged).
    TString String(const char* key) const;
    // false for false and nil, true for anything else (no type is wrong here).
    bool Bool(const char* key, bool fallback = false) const;
    // The sub-table key: a reader without a table when it is absent or of another type
    // (logged).
    ContentReader Sub(const char* key) const;
    // The same for entry [index] of the table as a list.
    ContentReader SubAt(int index) const;
    // The key as a log line names it.
    TString KeyName(const char* key) const;

private:
    // The checked number of the field pushed by push (TLuaTable::PushField...).
    template <class Push>
    double ReadNumber(Push push, const TString& key, double fallback, NumberRange range) const;
    template <class Push> ContentReader ReadSub(Push push, const TString& key) const;

    std::unique_ptr<TLuaTable> mOwned;
    TLuaTable* mTable = nullptr;
    TString mWhere;
    TString mName;
};

} // namespace YOLT::Core
