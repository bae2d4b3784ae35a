/*
 * Keeps one pool for each animation task list. Get makes a new pool whenever the host's current
 * list differs from the one the global points to, and hands ownership of it to that list; the
 * destructor clears the global. Take draws from the ready states first, then from the half-opened
 * bare state, and otherwise opens a state on the spot. DoTask either opens a bare state or loads
 * the library into it, and skips turns after takes or closings, up to kMostTurnsLeft in a row.
 */
#include "engine/graphics/sprite/TAnimationStatePool.h"

#include "engine/foundation/core/TTaskList.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/script/TEmbeddedScript.h"
#include "engine/script/TScript.h"
#include "engine/script/lua/LuaApi.h"

// The animation library, from AnimationLibrary.lua.
extern const TEmbeddedScript kAnimationLibrary;

namespace {

TAnimationStatePool* gPool = nullptr;

} // namespace

TAnimationStatePool& TAnimationStatePool::Get()
{
    TTaskList& list = TGraphicsHost::Get().GetAnimationTasks();
    if (gPool != nullptr && gPool->mList == &list)
        return *gPool;
    // A pool of another list (the host changed) stays with its list until that goes.
    auto pool = std::unique_ptr<TAnimationStatePool>(new TAnimationStatePool(list));
    // gPool is set before the move because the unique_ptr is empty after it; from then on the list
    // owns the pool.
    gPool = pool.get();
    list.AddTask(std::move(pool));
    return *gPool;
}

TAnimationStatePool* TAnimationStatePool::Find()
{
    if (gPool == nullptr || gPool->mList != &TGraphicsHost::Get().GetAnimationTasks())
        return nullptr;
    return gPool;
}

TAnimationStatePool::~TAnimationStatePool()
{
    if (gPool == this)
        gPool = nullptr;
}

std::unique_ptr<TScript> TAnimationStatePool::OpenBare()
{
    auto script = std::make_unique<TScript>();
    if (!script->IsValid())
        return nullptr;
    // Loading only adds what stays alive: no collection until the sprite's own scripts
    // are in too.
    lua_setgcthreshold(script->GetState(), LUA_NOGCTHRESHOLD);
    return script;
}

void TAnimationStatePool::LoadLibrary(TScript& script)
{
    lua_State* L = script.GetState();
    const int top = lua_gettop(L);
    kAnimationLibrary.Run(L);
    // Restores the stack top, so whatever the library run leaves on the stack is dropped.
    lua_settop(L, top);
}

std::unique_ptr<TScript> TAnimationStatePool::Open()
{
    std::unique_ptr<TScript> script = OpenBare();
    if (script)
        LoadLibrary(*script);
    return script;
}

std::unique_ptr<TScript> TAnimationStatePool::Take()
{
    mLeaveTurn = true;
    SetDormant(false);
    if (!mReady.empty()) {
        std::unique_ptr<TScript> script = std::move(mReady.back());
        mReady.pop_back();
        return script;
    }
    if (mBare) {
        LoadLibrary(*mBare);
        return std::move(mBare);
    }
    return Open();
}

bool TAnimationStatePool::DoTask()
{
    // Example: with a take before every turn, mTurnsLeft climbs from 1 to 4; on the fifth turn 4 <
    // 4 fails, so the pool does its work anyway and the count resets.
    const bool leave = mLeaveTurn && mTurnsLeft < kMostTurnsLeft;
    mLeaveTurn = false;
    if (leave) {
        ++mTurnsLeft;
        return true;
    }
    mTurnsLeft = 0;
    if (mBare) {
        LoadLibrary(*mBare);
        mReady.push_back(std::move(mBare));
    } else if (mReady.size() < kReadyStates) {
        mBare = OpenBare();
        if (!mBare) {
            // No memory for one now: the next take asks again.
            SetDormant(true);
            return true;
        }
    }
    // This is also reached right after a load: once the fourth state is pushed, the pool goes
    // dormant.
    if (mReady.size() >= kReadyStates)
        SetDormant(true);
    return true;
}
