#pragma once

// Publishes member operations of one game object to a script state as global Lua
// functions. It is a thin layer over the engine's binder (engine/script/LuaBinder.h),
// which marshals the arguments and results with one thunk per call signature (numbers
// are truncated toward zero where the operation takes integers) and guards each closure
// with the object's lifeline: a script calling an operation after the object died gets
// the script error "<name>: its object no longer exists".
//
//     ScriptPublisher(L, *this, mLifeline)
//         .Add<&UserManager::UserCount>("UserCount")
//         .Add<&UserManager::InsertUser>("InsertUser");
//
// An operation a script may call after its object is gone (a button of a window that
// has closed) is added with the line to log then, instead of raising the error; its %s
// is the operation's name:
//
//     ScriptPublisher(L, *this, mLifeline)
//         .AddOrLog<&WndLoading::AddAssetsFromScript>(
//             "LoadAssetsFromScript", "loading: %s without a loading window; ignored");
//
// A function of the class that needs no object (a static member) is added with
// AddFunction; a class that publishes only such functions names no object:
//
//     ScriptPublisher<WndPurchaseConfirm>(L)
//         .AddFunction<&WndPurchaseConfirm::PurchaseSelectedItem>("PurchaseSelectedItem");
//
// A later publication of the same global name replaces the earlier one. With a null
// state nothing is published (no window script yet, headless tools). Main thread only.

#include "engine/script/LuaBinder.h"
#include "engine/script/TLifeline.h"

#include <cassert>

struct lua_State;

namespace YOLT::Core {

template <class C> class ScriptPublisher
{
public:
    ScriptPublisher(lua_State* L, C& object, const TLifeline& lifeline)
        : mState(L), mObject(&object), mLifeline(&lifeline)
    {
    }

    // For AddFunction only.
    explicit ScriptPublisher(lua_State* L) : mState(L) {}

    template <auto Method> ScriptPublisher& Add(const char* name)
    {
        assert(mObject != nullptr);
        if (mState != nullptr)
            Publish<Method>(mState, name, *mObject, *mLifeline);
        return *this;
    }

    // goneLog must be a literal (the closure keeps the pointer).
    template <auto Method> ScriptPublisher& AddOrLog(const char* name, const char* goneLog)
    {
        assert(mObject != nullptr);
        if (mState != nullptr)
            PublishMember(mState, name, *mObject, *mLifeline, Method, goneLog);
        return *this;
    }

    template <auto Function> ScriptPublisher& AddFunction(const char* name)
    {
        if (mState != nullptr)
            Publish<Function>(mState, name);
        return *this;
    }

private:
    lua_State* mState;
    C* mObject = nullptr;
    const TLifeline* mLifeline = nullptr;
};

} // namespace YOLT::Core
