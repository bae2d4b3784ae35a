#pragma once
// A script state for fuzz targets that run what they load: the base, coroutine, string and
// table libraries are open, and the state runs under the engine's script budget
// (TScriptBudget) with fixed limits in place of its timed ones: a call is stopped after a
// fixed number of instructions (in every coroutine; past it every further instruction
// raises, so a pcall loop cannot go on either), and the allocator refuses to go past a
// fixed total in use, and past a fixed sum of all blocks it ever handed out (a string
// grown by concatenation in a loop allocates far more than it keeps, and the sanitizer's
// allocator holds on to freed blocks). The libraries count the work of their loops in C as
// instructions (a pattern search, a sort, a string built), so any input must end in a
// result or an error status: no crash, no hang and no unbounded allocation, whatever the
// machine's speed.
//
// Call asserts it: a call that takes more processor time than kMostCallSeconds (the
// budget is a few milliseconds of work; a loop in C that counts none of its steps runs
// on) or leaves the state holding more than its limit aborts the target with a line
// naming the bound. So does an input whose whole run, from opening the state to closing
// it (its finalisers run then, on a budget of their own), takes more than
// kMostInputSeconds: script code that runs outside the budget is a finding.

#include "engine/script/TScriptBudget.h"

struct lua_State;

class LimitedScriptState
{
public:
    static constexpr unsigned long kMemoryLimit = 16ul << 20;
    static constexpr unsigned long kAllocationBudget = 64ul << 20;
    static constexpr int kInstructionBudget = 200000;
    static constexpr double kMostCallSeconds = 10.0;
    static constexpr double kMostInputSeconds = 15.0;

    // Every state the engine opens (TScript) while this object exists gets the same
    // limits (one object at a time).
    LimitedScriptState();
    ~LimitedScriptState();
    LimitedScriptState(const LimitedScriptState&) = delete;
    LimitedScriptState& operator=(const LimitedScriptState&) = delete;

    // Null when even the state could not be made within the limit.
    lua_State* L() const { return mState; }

    // lua_pcall on the state (or one of its threads, L), asserting the bounds above.
    int Call(lua_State* L, int nargs, int nresults) const;

private:
    TScriptLimits mOldLimits;
    long mStartClock = 0; // processor time when the state was made
    lua_State* mState = nullptr;
};
