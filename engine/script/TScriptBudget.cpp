/*
 * Puts limits on every state it opens, through a counting allocator and a count hook. Allocate
 * forwards each block to the default allocator captured at OpenState, keeps mInUse, mPeak and
 * mAllocated, and refuses growth past the limits while a call runs. Hook and AtEngineCall lead to
 * Check, which resets the per-call fields when lua_callserial changes, and which raises a script
 * error in steps None, Warned, Final and Halted as deadlines pass. The limits and the quit check
 * are function-local statics that every state shares. CloseState sets mClosing before lua_close,
 * so the finalisers run as one short call whose stop or refusal is logged afterwards.
 */
#include "engine/script/TScriptBudget.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/lua/LuaApi.h"

#include <algorithm>
#include <string>

namespace {

TScriptLimits& CurrentLimits()
{
    // Starts out as DefaultLimits. CallLimits, KeepCollectorBelowLimit and Resize read it afresh
    // on each use.
    static TScriptLimits limits = TScriptBudget::DefaultLimits();
    return limits;
}

std::function<bool()>& QuitCheck()
{
    // Stays empty until SetQuitCheck is called; IsQuitAsked answers false while it is empty.
    static std::function<bool()> check;
    return check;
}

// Where L runs: "scripts/mainloop.lua:12", or the chunk's short name alone. A stop inside
// a library function (a pattern search, a sort) names the line of the script that called it.
TString DescribePosition(lua_State* L)
{
    lua_Debug ar;
    TString innermost;
    for (int level = 0; lua_getstack(L, level, &ar) != 0; ++level) {
        if (lua_getinfo(L, "Sl", &ar) == 0)
            break;
        if (ar.currentline > 0)
            return TString::Printf("%s:%d", ar.short_src, ar.currentline);
        // Keeps the innermost chunk's name for when no frame has a line.
        if (level == 0)
            innermost = ar.short_src;
    }
    return innermost.Length() > 0 ? innermost : TString("(unknown script)");
}

long long Milliseconds(std::chrono::milliseconds span)
{
    return static_cast<long long>(span.count());
}

} // namespace

TScriptLimits TScriptBudget::DefaultLimits()
{
    TScriptLimits limits;
    limits.callTime = kCallTimeLimit;
    limits.grace = kStopGrace;
    limits.memory = kMemoryLimit;
    return limits;
}

void TScriptBudget::SetLimits(const TScriptLimits& limits)
{
    CurrentLimits() = limits;
}

const TScriptLimits& TScriptBudget::GetLimits()
{
    return CurrentLimits();
}

void TScriptBudget::SetQuitCheck(std::function<bool()> check)
{
    QuitCheck() = std::move(check);
}

lua_State* TScriptBudget::OpenState()
{
    // The budget must exist before lua_newstate, which already allocates through Allocate with it
    // as ud. mState is still null at that point, so Resize applies no limit to the state's own
    // setup.
    auto* budget = new TScriptBudget();
    budget->mBlocks = lua_getdefaultallocf(&budget->mBlocksUd);
    lua_State* L = lua_newstate(&Allocate, budget);
    if (L == nullptr) {
        delete budget;
        return nullptr;
    }
    budget->mState = L;
    lua_sethook(L, &Hook, LUA_MASKCOUNT, kCheckInterval);
    return L;
}

void TScriptBudget::CloseState(lua_State* L)
{
    // Null for a state not opened by OpenState; that state is only closed.
    TScriptBudget* budget = Of(L);
    // Makes the finaliser call that lua_close runs a short call, and lets StartCall record its
    // serial in mCloseSerial.
    if (budget != nullptr)
        budget->mClosing = true;
    lua_close(L);
    // The serial test reports only a stop raised during closing, not one left over from the
    // state's last call.
    if (budget != nullptr && budget->mStop != TStop::None &&
        budget->mSerial == budget->mCloseSerial)
        TraceLog("script: finalisers stopped as the state closed: %s", budget->mStopMessage.CStr());
    else if (budget != nullptr && budget->mRefusedClosing)
        TraceLog("script: finalisers ran out of memory as the state closed (%s)",
                 budget->DescribeRefusal().CStr());
    delete budget; // after the state: closing frees its blocks through the budget
}

TScriptBudget* TScriptBudget::Of(lua_State* L)
{
    void* ud = nullptr;
    // Every thread of a state shares its allocator, so this finds the budget from any thread.
    if (L == nullptr || lua_getallocf(L, &ud) != &Allocate)
        return nullptr;
    return static_cast<TScriptBudget*>(ud);
}

bool TScriptBudget::IsLastCallStopped(lua_State* L)
{
    const TScriptBudget* budget = Of(L);
    // mStop describes call mSerial. A stop from an earlier call does not count once another call
    // has begun.
    return budget != nullptr && budget->mStop != TStop::None &&
           budget->mSerial == lua_callserial(L);
}

TString TScriptBudget::DescribeRefusal() const
{
    switch (mRefusal) {
    case TRefusal::None:
        return TString();
    case TRefusal::Limit:
        return TString::Printf("a block of %zu bytes would pass the state's limit of %zu MB",
                               mRefusedSize, GetLimits().memory >> 20);
    case TRefusal::Total:
        return TString::Printf("the state has been handed its %zu MB",
                               GetLimits().allocationTotal >> 20);
    case TRefusal::System:
        break;
    }
    return TString::Printf("the system refused a block of %zu bytes", mRefusedSize);
}

void TScriptBudget::CollectAfterRefusal(lua_State* L)
{
    TScriptBudget* budget = Of(L);
    // Acts only between calls and only once per refusal. A threshold of 0 makes the collector run
    // now.
    if (budget == nullptr || !budget->mCollectDue || lua_entrydepth(L) > 0)
        return;
    budget->mCollectDue = false;
    lua_setgcthreshold(L, 0);
}

// ---- memory ----

void* TScriptBudget::Allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize,
                              int flags, int tag)
{
    return static_cast<TScriptBudget*>(ud)->Resize(block, oldSize, newSize, flags, tag);
}

void* TScriptBudget::Resize(void* block, std::size_t oldSize, std::size_t newSize, int flags,
                            int tag)
{
    // A free is never refused and always lowers the count.
    if (newSize == 0) {
        mBlocks(mBlocksUd, block, oldSize, 0, flags, tag);
        mInUse -= oldSize;
        return nullptr;
    }
    // Growth is checked only once the state is open and while a call runs. With a 256 MB limit and
    // mInUse at 268435000, growing a block from 0 to 1024 gives 268436024, which is more than
    // 268435456, so it is refused.
    if (newSize > oldSize && mState != nullptr && lua_entrydepth(mState) > 0) {
        const TScriptLimits& limits = GetLimits();
        if (limits.memory > 0 && mInUse + (newSize - oldSize) > limits.memory)
            return Refuse(TRefusal::Limit, newSize);
        if (limits.allocationTotal > 0 && mAllocated + newSize > limits.allocationTotal)
            return Refuse(TRefusal::Total, newSize);
    }
    void* resized = mBlocks(mBlocksUd, block, oldSize, newSize, flags, tag);
    // Recorded so that the memory error's log line can say the system refused the block, not the
    // budget.
    if (resized == nullptr)
        return Refuse(TRefusal::System, newSize);
    mInUse = mInUse - oldSize + newSize;
    if (newSize > oldSize) {
        // Adds the whole new size: a resize from 100 to 200 bytes adds 200 to the total.
        mAllocated += newSize;
        mPeak = std::max(mPeak, mInUse);
    }
    return resized;
}

void* TScriptBudget::Refuse(TRefusal refusal, std::size_t size)
{
    mCollectDue = true;
    // Latches, so a refusal during closing is still reported after later allocations succeed.
    mRefusedClosing = mRefusedClosing || mClosing;
    mRefusal = refusal;
    mRefusedSize = size;
    return nullptr;
}

// ---- time ----

void TScriptBudget::Hook(lua_State* L, lua_Debug*)
{
    if (TScriptBudget* budget = Of(L))
        budget->Check(L, true);
}

void TScriptBudget::AtEngineCall(lua_State* L)
{
    TScriptBudget* budget = Of(L);
    if (budget == nullptr)
        return;
    const unsigned serial = lua_callserial(L);
    // A new call starts its count of operations at 0, so its first operation always looks.
    if (serial != budget->mEngineCallSerial) {
        budget->mEngineCallSerial = serial;
        budget->mEngineCalls = 0;
    }
    // The first operation of a call looks (which starts the call's clock when the hook has
    // not yet), then every kEngineCallsPerLook-th.
    if (budget->mEngineCalls++ % kEngineCallsPerLook == 0)
        budget->Check(L, false);
}

void TScriptBudget::Check(lua_State* L, bool instructions)
{
    // Work counted while no call runs (the engine's own use of the library between calls)
    // has no call to stop.
    if (lua_entrydepth(L) == 0)
        return;
    const TClock::time_point now = TClock::now();
    const unsigned serial = lua_callserial(L);
    if (serial != mSerial)
        StartCall(serial, now);
    // A thread stopped for good raises again with no new reason, and Raise reuses the last
    // message. With Final, only the thread that ignored its stop is caught here.
    if (mStop == TStop::Halted || (mStop == TStop::Final && L == mStoppedThread))
        Raise(L, mStop, TString());
    // Only hook looks add instructions, so the count grows in whole intervals of 10000.
    if (instructions)
        mInstructions += kCheckInterval;
    KeepCollectorBelowLimit(L);
    if (instructions && IsQuitAsked(now))
        Raise(L, TStop::Halted, "the program is closing");
    const TScriptLimits limits = CallLimits();
    // With 5000 ms and 1000 ms of grace, the first pass at 5 s warns, 6 s stops the thread for
    // good, and 7 s halts every thread. On the short share these become 500 ms and 100 ms.
    const bool pastTime = limits.callTime.count() > 0 && now >= mDeadline;
    const bool pastSteps = limits.instructions > 0 && mInstructions > mStepDeadline;
    if (pastTime || pastSteps) {
        // Either limit starts the same steps, and each step's grace runs on both.
        const TString reason = StopReason(pastTime);
        // The deadlines move before Raise because lua_error does not return.
        mDeadline = now + limits.grace;
        mStepDeadline = mInstructions + limits.instructions;
        switch (mStop) {
        case TStop::None:
            Raise(L, TStop::Warned, reason);
            break;
        case TStop::Warned:
            mStoppedThread = L;
            Raise(L, TStop::Final, reason);
            break;
        default:
            Raise(L, TStop::Halted, reason);
            break;
        }
    }
    // A thread that raised at every instruction in an earlier call counts normally again.
    if (lua_gethookcount(L) != kCheckInterval)
        lua_sethook(L, &Hook, LUA_MASKCOUNT, kCheckInterval);
}

void TScriptBudget::StartCall(unsigned serial, TClock::time_point now)
{
    mSerial = serial;
    if (mClosing)
        mCloseSerial = serial;
    mStop = TStop::None;
    mStoppedThread = nullptr;
    mStopMessage = TString();
    mInstructions = 0;
    // A call gets the short share once any call in this state has been stopped, and during
    // closing.
    mShortCall = mFirstStop.Length() > 0 || mClosing;
    const TScriptLimits limits = CallLimits();
    mStepDeadline = limits.instructions;
    mDeadline = now + limits.callTime;
    // During closing the quit check is asked from the call's first look.
    mNextQuitPoll = now + (mClosing ? std::chrono::milliseconds(0) : kQuitPollAfter);
    if (mFirstStop.Length() > 0 && !mShortened && !mClosing) {
        mShortened = true;
        TraceLog("script: a call into this state was stopped (%s): its calls get %lld ms from "
                 "now on",
                 mFirstStop.CStr(), Milliseconds(limits.callTime));
    }
}

TScriptLimits TScriptBudget::ShortLimits(const TScriptLimits& limits)
{
    TScriptLimits shortened = limits;
    // Integer division: 5000 ms becomes 500, and 50000 instructions become 5000.
    shortened.callTime = limits.callTime / kShortShare;
    shortened.grace = limits.grace / kShortShare;
    shortened.instructions = limits.instructions / kShortShare;
    return shortened;
}

TScriptLimits TScriptBudget::CallLimits() const
{
    return mShortCall ? ShortLimits(GetLimits()) : GetLimits();
}

TString TScriptBudget::StopReason(bool byTime) const
{
    const TScriptLimits limits = CallLimits();
    // After the first stop, the message tells how far the call ran into its grace.
    if (mStop != TStop::None && byTime)
        return TString::Printf("still running %lld ms after it was stopped",
                               Milliseconds(limits.grace));
    if (mStop != TStop::None)
        return TString::Printf("still running %ld instructions after it was stopped",
                               limits.instructions);
    if (byTime)
        return TString::Printf("one call ran longer than %lld ms", Milliseconds(limits.callTime));
    return TString::Printf("ran past %ld instructions", limits.instructions);
}

// The collector runs when the bytes in use pass its threshold, which it sets to twice
// what survived the last collection: a state keeping more than half its limit alive would
// reach the limit before collecting its garbage.
void TScriptBudget::KeepCollectorBelowLimit(lua_State* L)
{
    // The ceiling is in kilobytes: 256 MB is 262144 KB, and divided by 8 then multiplied by 7 it
    // gives 229376, which is seven eighths of the limit.
    const int ceiling = static_cast<int>(GetLimits().memory / 1024 / 8 * 7);
    if (GetLimits().memory > 0 && lua_getgcthreshold(L) > ceiling)
        lua_setgcthreshold(L, ceiling);
}

bool TScriptBudget::IsQuitAsked(TClock::time_point now)
{
    // Rate-limited: the first poll comes kQuitPollAfter into the call, then one every
    // kQuitPollInterval.
    if (!QuitCheck() || now < mNextQuitPoll)
        return false;
    mNextQuitPoll = now + kQuitPollInterval;
    return QuitCheck()();
}

// A stop for good makes every further instruction of this thread come back here.
void TScriptBudget::Raise(lua_State* L, TStop stop, const TString& reason)
{
    const TString position = DescribePosition(L);
    // The first stop ever recorded marks the state for short calls from then on.
    if (mFirstStop.Length() == 0)
        mFirstStop = position;
    // A re-raise with no reason keeps the earlier message, so every thread reports the same stop.
    if (reason.Length() > 0 || mStopMessage.Length() == 0)
        mStopMessage = TString::Printf("%s: stopped: %s", position.CStr(),
                                       reason.Length() > 0 ? reason.CStr() : "over its budget");
    mStop = stop;
    if (stop == TStop::Final || stop == TStop::Halted)
        lua_sethook(L, &Hook, LUA_MASKCOUNT, 1);
    // Pushed from a copy: the push may collect, and a finaliser the collection runs may be
    // stopped in turn and set mStopMessage again while its old text is being read.
    const std::string message(mStopMessage.CStr(), static_cast<size_t>(mStopMessage.Length()));
    lua_pushlstring(L, message.data(), message.size());
    lua_error(L);
}
