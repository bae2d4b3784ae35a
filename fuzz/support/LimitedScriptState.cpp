/*
 * Opens a Lua state with the base, string and table libraries under fixed script-budget limits,
 * and asserts processor-time and memory bounds around it. The constructor saves the engine's
 * current limits and the processor clock, installs the fixed limits, then opens the state. Call
 * times each protected call and checks the state's memory afterwards. The destructor closes the
 * state, restores the saved limits, and aborts when the whole run exceeded kMostInputSeconds.
 */
#include "fuzz/support/LimitedScriptState.h"

#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Processor time, not wall time: a start of 0 read at 2 x CLOCKS_PER_SEC gives 2.0.
double SecondsSince(long start)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace

LimitedScriptState::LimitedScriptState()
    : mOldLimits(TScriptBudget::GetLimits()), mStartClock(static_cast<long>(std::clock()))
{
    TScriptLimits limits;
    limits.memory = kMemoryLimit;
    limits.allocationTotal = kAllocationBudget;
    limits.instructions = kInstructionBudget;
    TScriptBudget::SetLimits(limits);
    // The limits are set first so that this state is opened under them.
    mState = TScriptBudget::OpenState();
    if (mState != nullptr) {
        luaopen_base(mState);
        luaopen_string(mState);
        luaopen_table(mState);
        // Clears whatever the library openers left, so calls start on an empty stack.
        lua_settop(mState, 0);
    }
}

LimitedScriptState::~LimitedScriptState()
{
    if (mState != nullptr)
        TScriptBudget::CloseState(mState);
    // Restored only after closing, so the state's finalisers run while the fixed limits still
    // hold.
    TScriptBudget::SetLimits(mOldLimits);
    const double seconds = SecondsSince(mStartClock);
    if (seconds > kMostInputSeconds) {
        std::fprintf(stderr,
                     "LimitedScriptState: the input took %.1f s of processor time from the "
                     "state's opening to its closing: script code ran outside its budget\n",
                     seconds);
        std::abort();
    }
}

int LimitedScriptState::Call(lua_State* L, int nargs, int nresults) const
{
    const long start = static_cast<long>(std::clock());
    const int status = TScriptGate::Call(L, nargs, nresults);
    const double seconds = SecondsSince(start);
    if (seconds > kMostCallSeconds) {
        std::fprintf(stderr,
                     "LimitedScriptState: a call took %.1f s of processor time for a budget of "
                     "%d instructions: a loop does not count its work\n",
                     seconds, kInstructionBudget);
        std::abort();
    }
    // With no budget found for L, only the time bound is checked.
    const TScriptBudget* budget = TScriptBudget::Of(L);
    if (budget != nullptr && budget->GetMemoryInUse() > kMemoryLimit) {
        std::fprintf(stderr,
                     "LimitedScriptState: the state holds %zu bytes past its limit of %lu\n",
                     budget->GetMemoryInUse(), kMemoryLimit);
        std::abort();
    }
    return status;
}
