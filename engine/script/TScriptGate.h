#pragma once

// The one way from the engine into script code.
//
//     No script code runs outside the budget. Every way the engine can start script code
//     runs it inside a call into the state, protected, under the state's script budget
//     (TScriptBudget: the clock, the instruction count, the memory limit and the stop
//     request), or does not run it at all.
//
// The ways script code can start, and what holds each to that:
// - Calls and coroutine resumes from the engine go through this gate (Call, Resume,
//   DoChunk), which makes them as protected calls: an error never ends the process.
// - The engine's own names (its globals, "_ALERT", the queues it fills) are read and
//   written raw (PushGlobal, SetGlobal): a script's "__index" or "__newindex" on the
//   globals never runs for them. Where a metamethod is meant (a content table's field
//   read with "__index", TLuaTable), the read runs as a call through the gate.
// - The interpreter starts a function only inside a call into its state (an entry,
//   LEntryScope): metamethods, finalisers, error handlers and the functions a library
//   calls all start there, and nothing starts outside one. An API operation that may
//   reach a metamethod, used by mistake outside any call, is a protected call of its own
//   (LuaApi.h), and so are the finalisers of a collection made outside any call.
// - Hooks are on wherever code runs: inside a finaliser, and inside the error handler of
//   an error the budget's own hook raised (the interpreter turns them on for any function
//   a hook starts), so the budget's count hook hears every instruction.
// - Closing a state runs its finalisers as one call of their own, on a short budget and
//   under the memory limit (TScriptBudget::CloseState).
// - A stop is final and cheap: once a call into a state has been stopped, every later
//   call into it runs on a tenth of the budget, said once in the log.
//
// A new way in must go through here: a test reads the engine's and the game's sources
// and refuses lua_pcall, lua_cpcall, lua_resume, the lua_do* runners and a lookup of a
// global through lua_gettable or lua_settable anywhere but in this gate (a line that
// means a metamethod, inside a call, says so with the marker kInCallMarker).

struct lua_State;

class TScriptGate
{
public:
    // Marks a lua_gettable or lua_settable on the globals that runs inside a call into the
    // state, where a metamethod is meant ("name = value" done for a script).
    static constexpr const char* kInCallMarker = "// in a call: metamethods meant";

    // Calls the function below its nargs arguments as one protected call, with the
    // function at stack index handler (0: none) as the error handler; consumes them as
    // lua_pcall does. 0, or the error status with the error value in place of the results.
    static int Call(lua_State* L, int nargs, int nresults, int handler = 0);

    // Resumes the coroutine co with the nargs values on top of its stack, as lua_resume.
    static int Resume(lua_State* co, int nargs);

    // Runs the chunk that a load with the given status left on top (as lua_dochunk: a
    // failure to load or to run goes to "_ALERT"); its results stay on the stack.
    static int DoChunk(lua_State* L, int status);
    // Compiles and runs text, chunk name the text itself (as lua_dostring).
    static int DoString(lua_State* L, const char* text);

    // Pushes the global name as the globals table stores it.
    static void PushGlobal(lua_State* L, const char* name);
    // Stores the value on top (popped) as the global name, raw.
    static void SetGlobal(lua_State* L, const char* name);
};
