#pragma once

// The limits every engine script state runs under, so that content can neither hang the
// program nor take all its memory: window scripts, animation scripts and particle
// effects each run in a state opened here.
//
// - Time: one call from the engine into a state (a lua_pcall, lua_call or lua_resume made
//   while nothing else runs in that state, with everything it calls in turn) may run
//   for callTime. A count hook looks at a monotonic clock every kCheckInterval
//   instructions (the interpreter counts them a straight run at a time, at backward
//   jumps, calls and returns, so the look may come a little early); past the limit it raises a
//   script error naming the script and the line it was on ("fx/bad.lua:3: stopped: one call ran
//   longer than 5000 ms", logged once by whoever reports the call's errors), and grants the call
//   grace more for its error handlers (pcall, the dialogs' command protection) to report and go on.
//   Code still running after the grace is stopped for good: every further instruction of its thread
//   raises the error again, while the call's other threads (the coroutine that resumed
//   it, reporting the error) get one more grace; after that every thread raises until
//   the call has returned to the engine. A call thus ends within callTime + 2 x grace.
// - Closing: once a call has run for kQuitPollAfter, the hook asks the quit check
//   (SetQuitCheck) every kQuitPollInterval whether the program has been asked to end; if
//   so, the call is stopped for good at once, so a runaway script never keeps a close
//   request waiting (every thread raises, as after the last grace). The check is injected by the
//   layer that owns the event queue.
// - Every piece of script code runs inside such a call (TScriptGate.h): finalisers (at a
//   collection, and as the state closes), error handlers (the engine's "_ALERT" and
//   xpcall's, also for the stop this budget raises), metamethods and coroutines, each with
//   the hook on.
// - Once stopped: a state one of whose calls has been stopped runs every later call on
//   kShortShare of the time, the grace and the instructions, said once in the log, so a
//   script that runs into its limit at every call does not cost a full budget each time.
// - Closing: the finalisers a state runs as it closes are one call of their own, on that
//   short share, under the memory limit, and asking the quit check from the start.
// - Memory: while a call runs, the state's allocator refuses to hold more than memory
//   bytes at once (and, when allocationTotal is set, to hand out more than that over the
//   state's life); a refused block is the interpreter's memory error, LUA_ERRMEM, which
//   ends the call. Between calls the engine's own pushes are never refused (an
//   unprotected memory error would end the process). The hook keeps the collector's
//   threshold below the limit, so garbage is collected before the limit refuses.
// - Instructions: when instructions is set, a call is also stopped after that many
//   (fuzz targets and tests, which need runs that do not depend on the machine's speed),
//   in the same steps as by the clock: "stopped: ran past 50000 instructions", then as
//   many instructions again of grace for each further step (and the clock's grace runs
//   beside it; whichever passes first takes the next step).
//
// The interpreter's libraries count the work of their loops in C as instructions
// (lua_chargesteps: a pattern match's every step, the bytes a result is built of or a
// search compares, a sort's comparisons), so the same count hook stops a hostile
// pattern, a huge string.rep or a sort with a bad order function, and hears a close
// request there, as it does a Lua loop; the stop names the script line that called the
// library. The bytes the libraries build their results in are the state's too: the memory
// limit refuses a result before it is built. Main thread only; the limits are
// process-wide, and a change holds from each state's next call on.

#include "engine/foundation/core/TString.h"
#include "engine/script/lua/LuaApi.h"

#include <chrono>
#include <cstddef>
#include <functional>

struct TScriptLimits
{
    std::chrono::milliseconds callTime{0}; // 0: no time limit
    std::chrono::milliseconds grace{0};
    std::size_t memory = 0;          // bytes held at once; 0: no limit
    std::size_t allocationTotal = 0; // bytes handed out over the state's life; 0: no limit
    long instructions = 0;           // per call, counted in whole check intervals; 0: none
};

class TScriptBudget
{
public:
    // The game's limits.
    static constexpr std::chrono::milliseconds kCallTimeLimit{5000};
    static constexpr std::chrono::milliseconds kStopGrace{1000};
    static constexpr std::size_t kMemoryLimit = std::size_t{256} << 20;
    // Instructions between two looks at the clock.
    static constexpr int kCheckInterval = 10000;
    // How long a call runs before the quit check is asked, and how often after that.
    static constexpr std::chrono::milliseconds kQuitPollAfter{100};
    static constexpr std::chrono::milliseconds kQuitPollInterval{100};

    // Once a call into a state has been stopped, every later call into it (and its
    // closing) runs on this share of the time, grace and instructions: a script that runs
    // into its limit at every call costs a tenth of a budget a call after the first.
    static constexpr int kShortShare = 10;

    // kCallTimeLimit, kStopGrace and kMemoryLimit.
    static TScriptLimits DefaultLimits();
    // limits with time, grace and instructions cut to their kShortShare share.
    static TScriptLimits ShortLimits(const TScriptLimits& limits);
    // The limits every state runs under from its next call on; tests shorten them.
    static void SetLimits(const TScriptLimits& limits);
    static const TScriptLimits& GetLimits();

    // Answers whether the program has been asked to end; an empty check restores "never".
    static void SetQuitCheck(std::function<bool()> check);

    // A state under the current limits; null when not even the state fits.
    static lua_State* OpenState();
    // Closes a state of any kind; one opened by OpenState takes its budget with it.
    static void CloseState(lua_State* L);
    // The budget of a state that OpenState opened (any of its threads), else null.
    static TScriptBudget* Of(lua_State* L);

    // Called by every engine operation a script calls (LuaBinder's thunks) before it runs.
    // The hook alone hears a call only every kCheckInterval instructions, and a loop of a
    // few instructions around a slow engine operation (a save, a load) would spend that
    // many operations between two looks: the time engine operations take is the script's,
    // and its budget bounds it. So the first operation of a call, and every
    // kEngineCallsPerLook-th after it, looks at the clock as the count hook does (the first
    // look starts the call's clock when the hook has not yet), without counting
    // instructions, and may raise the stop there. Looking at every operation would stop a
    // short call that the system merely held back. The close request stays the hook's to
    // hear, inside the work of the call it finds running.
    static void AtEngineCall(lua_State* L);
    static constexpr unsigned kEngineCallsPerLook = 16;

    // Whether the budget stopped the last call into L's state (a state without a budget:
    // false).
    static bool IsLastCallStopped(lua_State* L);

    std::size_t GetMemoryInUse() const { return mInUse; }
    // The most the state has held at once.
    std::size_t GetMemoryPeak() const { return mPeak; }
    // After a call from the engine into L: when a block was refused during it, collects
    // the garbage the failed code left (a memory error caught inside the script, too), so
    // that the next call finds its memory. Cheap otherwise.
    static void CollectAfterRefusal(lua_State* L);

    // Why the last block was refused, for a memory error's log line ("a block of 4096
    // bytes would pass the state's limit of 256 MB"); empty while none was.
    TString DescribeRefusal() const;

    TScriptBudget(const TScriptBudget&) = delete;
    TScriptBudget& operator=(const TScriptBudget&) = delete;

private:
    using TClock = std::chrono::steady_clock;
    enum class TStop
    {
        None,   // running within its limits
        Warned, // stopped once, running its grace
        Final,  // the thread that ignored its stop raises at every instruction; the others
                // (the handlers that report it) run one more grace
        Halted, // every thread raises at every instruction until the call returns
    };

    enum class TRefusal
    {
        None,
        Limit,  // past the memory limit
        Total,  // past the allocation total
        System, // the system had no memory
    };

    TScriptBudget() = default;

    static void* Allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize,
                          int flags, int tag);
    static void Hook(lua_State* L, lua_Debug* ar);
    void* Resize(void* block, std::size_t oldSize, std::size_t newSize, int flags, int tag);
    void* Refuse(TRefusal refusal, std::size_t size);
    // instructions: whether the hook's interval of instructions has passed (the hook, which
    // also asks the quit check) or not (an engine operation's look, AtEngineCall).
    void Check(lua_State* L, bool instructions);
    void StartCall(unsigned serial, TClock::time_point now);
    bool IsQuitAsked(TClock::time_point now);
    // Raises the stop (a new one with reason, else the last one again) as a script error.
    void Raise(lua_State* L, TStop stop, const TString& reason);
    // Why a limit stops the call now: the clock's (byTime) or the instructions'; the first
    // stop says which limit it passed, the later ones how long it ran on.
    TString StopReason(bool byTime) const;

    void KeepCollectorBelowLimit(lua_State* L);
    // The limits of the call under way: the current ones, or their short share for a call
    // that began after one of this state had been stopped, or as the state closes.
    TScriptLimits CallLimits() const;

    lua_State* mState = nullptr; // the main thread, once open
    // Where the blocks come from: the default allocator as it was when the state opened.
    lua_Alloc mBlocks = nullptr;
    void* mBlocksUd = nullptr;
    std::size_t mInUse = 0;
    std::size_t mPeak = 0;
    std::size_t mAllocated = 0;
    TRefusal mRefusal = TRefusal::None; // of the last block refused
    std::size_t mRefusedSize = 0;
    bool mCollectDue = false;       // a block was refused since the last collection
    unsigned mSerial = 0;           // the call the fields below describe
    unsigned mEngineCallSerial = 0; // the call mEngineCalls counts the operations of
    unsigned mEngineCalls = 0;
    TStop mStop = TStop::None;
    lua_State* mStoppedThread = nullptr; // the one stopped for good
    long mInstructions = 0;
    long mStepDeadline = 0; // mInstructions past which the next step of a stop comes
    TClock::time_point mDeadline;
    TClock::time_point mNextQuitPoll;
    TString mStopMessage;    // what a stop for good raises again
    TString mFirstStop;      // where the state's first stopped call was, once there is one
    bool mShortened = false; // the state's calls run on the short share (logged once)
    bool mShortCall = false; // the call under way runs on it
    bool mClosing = false;
    bool mRefusedClosing = false; // a block was refused to the finalisers at close
    unsigned mCloseSerial = 0;    // the call that runs the finalisers as the state closes
};
