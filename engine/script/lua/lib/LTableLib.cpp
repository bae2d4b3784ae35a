#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "engine/script/lua/lib/LLibSupport.h"
#include "engine/script/lua/objects/LAllocator.h"
#include "engine/script/lua/objects/LTable.h"
#include "engine/script/lua/runtime/LStack.h"
#include "engine/script/lua/runtime/LVirtualMachine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Stack slots that sort reserves for its comparisons.
constexpr int kSortStackSlots = 40;

int TableSize(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    return luaL_getn(L, 1);
}

int TableConcat(lua_State* L)
{
    size_t separatorLength = 0;
    const char* separator = luaL_optlstring(L, 2, "", &separatorLength);
    luaL_checktype(L, 1, LUA_TTABLE);
    int64_t i = LLibSupport::ToInt32(luaL_optnumber(L, 3, 1));
    const int64_t last =
        lua_isnoneornil(L, 4) ? luaL_getn(L, 1) : LLibSupport::ToInt32(luaL_checknumber(L, 4));
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (; i <= last; ++i) {
        lua_chargesteps(L, 1);
        lua_rawgeti(L, 1, static_cast<int>(i));
        luaL_argcheck(L, LLibSupport::AddNarrowValue(&buffer, L), 1, "table contains non-strings");
        if (i != last)
            luaL_addlstring(&buffer, separator, separatorLength);
    }
    luaL_pushresult(&buffer);
    return 1;
}

int TableForeach(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_chargesteps(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_call(L, 2, 1);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 2);
    }
    return 0;
}

int TableForeachi(lua_State* L)
{
    const int n = TableSize(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    for (int i = 1; i <= n; ++i) {
        lua_chargesteps(L, 1);
        lua_pushvalue(L, 2);
        lua_pushnumber(L, i);
        lua_rawgeti(L, 1, i);
        lua_call(L, 2, 1);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 1);
    }
    return 0;
}

int TableGetn(lua_State* L)
{
    lua_pushnumber(L, TableSize(L));
    return 1;
}

int TableSetn(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_setn(L, 1, LLibSupport::ToInt32(luaL_checknumber(L, 2)));
    return 0;
}

int TableInsert(lua_State* L)
{
    int64_t n = static_cast<int64_t>(TableSize(L)) + 1;
    int valueArg = lua_gettop(L);
    int64_t position = n;
    if (valueArg != 2) {
        position = LLibSupport::ToInt32(luaL_checknumber(L, 2));
        if (position > n)
            n = position;
        valueArg = 3;
    }
    luaL_setn(L, 1, static_cast<int>(n));
    for (int64_t i = n; i > position; --i) {
        lua_chargesteps(L, 1);
        lua_rawgeti(L, 1, static_cast<int>(i - 1));
        lua_rawseti(L, 1, static_cast<int>(i));
    }
    lua_pushvalue(L, valueArg);
    lua_rawseti(L, 1, static_cast<int>(position));
    return 0;
}

int TableRemove(lua_State* L)
{
    const int64_t n = TableSize(L);
    int64_t position = lua_isnoneornil(L, 2) ? n : LLibSupport::ToInt32(luaL_checknumber(L, 2));
    if (n <= 0)
        return 0;
    luaL_setn(L, 1, static_cast<int>(n - 1));
    lua_rawgeti(L, 1, static_cast<int>(position));
    for (; position < n; ++position) {
        lua_chargesteps(L, 1);
        lua_rawgeti(L, 1, static_cast<int>(position + 1));
        lua_rawseti(L, 1, static_cast<int>(position));
    }
    lua_pushnil(L);
    lua_rawseti(L, 1, static_cast<int>(n));
    return 1;
}

// Quicksort over t[lo..hi] (the table at index 1, the comparator or nil at index 2)
// with median-of-three pivots. Elements are fetched once per comparison and stored
// back from the stack when they swap places. An order function that is not a strict
// weak order can drive a scan to the end of the range; that raises "invalid order
// function for sorting" before anything outside the range is read.
// The sort's steps work on the interpreter's stack and table directly rather than
// through the C API: a sort with an order function spends most of its time in them,
// once per comparison. The table stays at stack index 1 and the order function (or
// nil) at index 2; every element is read and written raw, and nothing is kept across a
// call of the order function, which may move the stack or change the table.
class TSorter
{
public:
    explicit TSorter(lua_State* L) : mL(L) {}

    void Sort(int lo, int hi)
    {
        while (lo < hi) {
            Push(lo);
            Push(hi);
            if (Less(-1, -2)) // t[hi] < t[lo]
                Store(lo, hi);
            else
                Pop(2);
            if (hi - lo == 1)
                return;
            const int middle = lo + (hi - lo) / 2;
            Push(middle);
            Push(lo);
            if (Less(-2, -1)) { // t[middle] < t[lo]
                Store(middle, lo);
            } else {
                Pop(1);
                Push(hi);
                if (Less(-1, -2)) // t[hi] < t[middle]
                    Store(middle, hi);
                else
                    Pop(2);
            }
            if (hi - lo == 2)
                return;
            const int split = Partition(lo, hi, middle);
            // Recurse into the smaller side, loop over the larger one.
            if (split - lo < hi - split) {
                Sort(lo, split - 1);
                lo = split + 1;
            } else {
                Sort(split + 1, hi);
                hi = split - 1;
            }
        }
    }

private:
    // Moves the pivot to hi - 1, partitions lo+1 .. hi-2 around it and returns the
    // pivot's final place.
    int Partition(int lo, int hi, int middle)
    {
        Push(middle);
        PushCopy(-1);
        Push(hi - 1);
        Store(middle, hi - 1); // the pivot copy stays on the stack
        int i = lo;
        int j = hi - 1;
        for (;;) {
            for (Push(++i); Less(-1, -2); Push(++i)) {
                if (i >= hi)
                    luaL_error(mL, "invalid order function for sorting");
                Pop(1);
            }
            for (Push(--j); Less(-3, -1); Push(--j)) {
                if (j <= lo)
                    luaL_error(mL, "invalid order function for sorting");
                Pop(1);
            }
            if (j < i) {
                Pop(3); // t[i], t[j] and the pivot
                break;
            }
            Store(i, j);
        }
        Push(hi - 1);
        Push(i);
        Store(hi - 1, i);
        return i;
    }

    LTable* Table() const { return mL->mBase[0].AsTable(); }

    // Pushes t[n] (raw).
    void Push(int n) { PushValue(*luaH_getnum(Table(), n)); }

    // Pushes a copy of the stack value at a negative index.
    void PushCopy(int index) { PushValue(mL->mTop[index]); }

    // As the C API pushes: the frame's limit follows the top.
    void PushValue(const LValue& v)
    {
        *mL->mTop = v;
        luaD_incrtop(mL);
        if (mL->mTop > mL->mCi->mTop)
            mL->mCi->mTop = mL->mTop;
    }

    void Pop(int n) { mL->mTop -= n; }

    // Pops the top two values: the top one into t[a], the one below into t[b] (raw).
    void Store(int a, int b)
    {
        *luaH_setnum(mL, Table(), a) = mL->mTop[-1];
        *luaH_setnum(mL, Table(), b) = mL->mTop[-2];
        mL->mTop -= 2;
    }

    // value(a) < value(b) for two stack slots at negative indices, by the order
    // function or `<'. Each comparison is a step of the sort's work (lua_chargesteps),
    // counted before anything is read: the count hook may move the stack.
    bool Less(int a, int b)
    {
        lua_chargesteps(mL, 1);
        LValue x = mL->mTop[a];
        LValue y = mL->mTop[b];
        const LValue& order = mL->mBase[1];
        if (order.IsNil()) {
            if (x.IsNumber() && y.IsNumber())
                return x.AsNumber() < y.AsNumber();
            return luaV_lessthan(mL, &x, &y) != 0;
        }
        PushValue(mL->mBase[1]);
        PushValue(x);
        PushValue(y);
        lua_call(mL, 2, 1);
        const bool result = !mL->mTop[-1].IsFalse();
        mL->mTop--;
        return result;
    }

    lua_State* mL;
};

// Sorts t[1..n] when every element is a number other than NaN and -0 and no order
// function is given: numbers in a strict weak order that tells every two values apart,
// so the result is the one any correct sort gives, only faster than comparing through
// the stack. Returns false, having changed nothing, for any other content.
bool SortPlainNumbers(lua_State* L, int n)
{
    std::vector<double, LAllocator<double>> values{LAllocator<double>(L)};
    for (int i = 1; i <= n; ++i) {
        lua_chargesteps(L, 1);
        lua_rawgeti(L, 1, i);
        const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
        const double value = isNumber ? lua_tonumber(L, -1) : 0;
        lua_pop(L, 1);
        if (!isNumber || value != value || (value == 0 && std::signbit(value)))
            return false;
        values.push_back(value);
    }
    // n log n comparisons, counted at once: the numbers are already in hand.
    lua_chargesteps(L, values.size() * static_cast<size_t>(std::log2(values.size() + 1) + 1));
    std::sort(values.begin(), values.end());
    for (int i = 1; i <= n; ++i) {
        lua_chargesteps(L, 1);
        lua_pushnumber(L, values[static_cast<size_t>(i - 1)]);
        lua_rawseti(L, 1, i);
    }
    return true;
}

int TableSort(lua_State* L)
{
    const int n = TableSize(L);
    luaL_checkstack(L, kSortStackSlots, "");
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    if (lua_isnil(L, 2) && SortPlainNumbers(L, n))
        return 0;
    TSorter(L).Sort(1, n);
    return 0;
}

const luaL_reg kTableFunctions[] = {
    {"concat", TableConcat}, {"foreach", TableForeach}, {"foreachi", TableForeachi},
    {"getn", TableGetn},     {"setn", TableSetn},       {"sort", TableSort},
    {"insert", TableInsert}, {"remove", TableRemove},   {nullptr, nullptr},
};

} // namespace

int luaopen_table(lua_State* L)
{
    luaL_openlib(L, "table", kTableFunctions, 0);
    return 1;
}
