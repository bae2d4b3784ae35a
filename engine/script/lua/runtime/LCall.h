#pragma once
// Calls, protected calls, coroutines and the protected parser: the machinery that moves
// between Lua and C frames on a thread's stack.
//
// A call frame (LCallInfo) is pushed for every called function. Lua-to-Lua calls made
// by the virtual machine run in the same luaV_execute loop: the calling frame is marked
// kCallCalling and the loop continues with the callee, and with the caller again when
// the callee returns. Calls from C (luaD_call) enter a new loop.

#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/objects/LInputStream.h"
#include "engine/script/lua/runtime/LErrorUnwind.h"
#include "engine/script/lua/runtime/LStack.h"
#include "engine/script/lua/runtime/LState.h"

#include <cstddef>

// Stack offsets survive a reallocation of the stack; pointers do not.
inline std::ptrdiff_t luaD_savestack(lua_State* L, const LValue* p)
{
    return reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(L->mStack);
}
inline LValue* luaD_restorestack(lua_State* L, std::ptrdiff_t n)
{
    return reinterpret_cast<LValue*>(reinterpret_cast<char*>(L->mStack) + n);
}

// Frame index of a call frame; the frame array may move.
inline std::ptrdiff_t luaD_saveci(lua_State* L, const LCallInfo* ci)
{
    return ci - L->mBaseCi;
}
inline LCallInfo* luaD_restoreci(lua_State* L, std::ptrdiff_t n)
{
    return L->mBaseCi + n;
}

// What luaD_precall did.
enum class LPrecall
{
    kLua,   // a Lua frame was pushed; the caller runs it with luaV_execute
    kC,     // a C function ran; its results start at the function's old slot
    kYield, // a C function yielded
};

// Prepares a call of the value at func with the arguments above it up to the top.
// A C function is run at once and its results are moved into place (nresults of them,
// or all when LUA_MULTRET, with the top after the last); see LPrecall.
LPrecall luaD_precall(lua_State* L, LValue* func, int nresults);
// Finishes a call: moves the results starting at firstResult to the slot of the
// called function, wanted of them (padding with nil), pops the frame. Sets the top
// after the last result.
inline void luaD_poscall(lua_State* L, int wanted, LValue* firstResult);
// Calls the return hook; where the first result is afterwards (the stack may move).
LValue* luaD_rethook(lua_State* L, LValue* firstResult);
// Calls the value at func with the arguments above it; unprotected. Only inside an entry
// (LEntryScope): outside one nothing runs, and the function and its arguments give way to
// nresults nils. The callee runs with the thread's hooks on, also when the caller is a
// hook (an error handler, a finaliser).
void luaD_call(lua_State* L, LValue* func, int nresults);
// Runs f(L, u) protected; on an error restores the frame, the C-call count and the
// handler, puts the error value at oldTop and returns the status.
int luaD_pcall(lua_State* L, LProtectedFunction f, void* u, std::ptrdiff_t oldTop,
               std::ptrdiff_t errFunc);
// Compiles (or loads, when binary) a chunk and pushes its closure; the status.
int luaD_protectedparser(lua_State* L, LInputStream* z, int binary);
// Calls the hook for event `event' at line `line' when one is set.
void luaD_callhook(lua_State* L, int event, int line);
// Counts steps of work a library function does in C (a byte compared or copied, a value
// moved, a comparison made) toward the count hook, as the loop counts instructions: the
// hook runs each time its count runs out, so a budget that stops a runaway Lua loop (and
// hears a close request there) stops a long C loop too. The hook may raise an error or run
// the collector, as an allocation may: call it only where those are safe, holding no
// pointer into the stack. Nothing happens without a count hook.
inline void luaD_chargesteps(lua_State* L, std::size_t steps);
// The hook's part of luaD_chargesteps, once the steps use up its count.
void luaD_runcounthook(lua_State* L, std::size_t steps);
// Resizes the call-frame array to newSize frames.
void luaD_reallocCI(lua_State* L, int newSize);
// Grows the call-frame array, raising "stack overflow" past the limit.
void luaD_growCI(lua_State* L);
// Writes the error value of a failed call for `status' at oldTop.
void luaD_seterrorobj(lua_State* L, int status, LValue* oldTop);

inline void luaD_chargesteps(lua_State* L, std::size_t steps)
{
    if ((L->mHookMask & LUA_MASKCOUNT) == 0)
        return;
    if (L->mHookCount > 0 && steps < static_cast<std::size_t>(L->mHookCount)) {
        L->mHookCount -= static_cast<int>(steps);
        return;
    }
    luaD_runcounthook(L, steps);
}

inline void luaD_poscall(lua_State* L, int wanted, LValue* firstResult)
{
    if (L->mHookMask & LUA_MASKRET) {
        firstResult = luaD_rethook(L, firstResult);
    }
    LValue* res = L->mBase - 1; // where the function was
    L->mCi--;
    L->mBase = L->mCi->mBase;
    const LValue* lastResult = L->mTop;
    if (wanted == 1) { // the most common call: one value wanted
        if (firstResult < lastResult) {
            *res = *firstResult;
        } else {
            res->SetNil();
        }
        L->mTop = res + 1;
        return;
    }
    while (wanted != 0 && firstResult < lastResult) {
        *res++ = *firstResult++;
        wanted--;
    }
    while (wanted-- > 0) {
        (res++)->SetNil();
    }
    L->mTop = res;
}

// Pushes the frame of a call to the Lua function at func, whose prototype is p (its
// varargs already packed): the frame's registers above the arguments become nil.
// Runs no hook.
inline void luaD_pushluaframe(lua_State* L, LValue* func, const LProto* p)
{
    if (reinterpret_cast<char*>(L->mStackLast) - reinterpret_cast<char*>(L->mTop) <=
        static_cast<std::ptrdiff_t>(p->mMaxStackSize * sizeof(LValue))) [[unlikely]] {
        const std::ptrdiff_t funcOffset = luaD_savestack(L, func);
        luaD_growstack(L, p->mMaxStackSize); // as luaD_checkstack
        func = luaD_restorestack(L, funcOffset);
    }
    if (L->mCi == L->mEndCi) [[unlikely]] {
        luaD_growCI(L);
    }
    LCallInfo* ci = ++L->mCi;
    LValue* base = func + 1;
    L->mBase = ci->mBase = base;
    ci->mTop = base + p->mMaxStackSize;
    ci->mSavedPc = p->mCode;
    ci->mPc = nullptr;
    ci->mTailCalls = 0;
    ci->mState = kCallIsLua | kCallSavedPc;
    for (LValue* slot = L->mTop; slot < ci->mTop; ++slot) {
        slot->SetNil();
    }
    L->mTop = ci->mTop;
}

// The common call from the interpreter loop: a Lua function without varargs while no
// call hook is set gets its frame pushed here; its prototype then. Null when
// luaD_precall must handle the call.
inline const LProto* luaD_precallplain(lua_State* L, LValue* func)
{
    if (!func->IsFunction() || func->AsClosure()->mIsC || (L->mHookMask & LUA_MASKCALL)) {
        return nullptr;
    }
    const LProto* p = AsLuaClosure(func->AsClosure())->mProto;
    if (p->mIsVararg) {
        return nullptr;
    }
    luaD_pushluaframe(L, func, p);
    return p;
}

// Whether luaF_close(L, level) has an upvalue to close.
inline bool luaF_hasopen(lua_State* L, const LValue* level)
{
    const auto* first = static_cast<const LUpval*>(L->mOpenUpval);
    return first != nullptr && first->mValuePtr >= level;
}

// Open upvalue for the stack slot `level', created when absent.
LUpval* luaF_findupval(lua_State* L, LValue* level);
// Closes every open upvalue at `level' or above: each takes its own copy of the value.
void luaF_close(lua_State* L, LValue* level);
