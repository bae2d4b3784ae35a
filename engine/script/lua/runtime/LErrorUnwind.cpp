/*
 * Raises interpreter errors as C++ exceptions, catches them at recover points and writes one-line
 * reports through a replaceable panic writer. luaD_rawrunprotected links a recover point onto the
 * state's chain, runs the function, turns a LuaException or std::bad_alloc into a status and
 * unlinks the point. luaD_throw throws only when a point exists; otherwise it calls the panic
 * function, writes the message and exits. Reports are formatted into a fixed stack buffer.
 */
#include "engine/script/lua/runtime/LErrorUnwind.h"

#include "engine/script/lua/objects/LLimits.h"
#include "engine/script/lua/objects/LString.h"
#include "engine/script/lua/runtime/LState.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

void WritePanicToStderr(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

lua_PanicWriter sPanicWriter = &WritePanicToStderr;

// The panic line is built without allocating (memory may be what ran out); a longer
// message is cut.
constexpr size_t kPanicTextSize = 1024;

// The text of the error value on top, when it is an 8-bit string.
const char* TopMessage(lua_State* L)
{
    // Needs a value in the frame that is a string; any other error value gets a fixed placeholder.
    if (L->mTop > L->mBase && (L->mTop - 1)->IsString())
        return (L->mTop - 1)->AsString()->Text();
    return "(error object is not a string)";
}

} // namespace

void luaD_throw(lua_State* L, int status)
{
    if (L->mErrorJmp != nullptr) {
        L->mErrorJmp->mStatus = status;
        throw LuaException(status);
    }
    // Even if the panic function returns, the process still ends below.
    if (G(L)->mPanic != nullptr)
        G(L)->mPanic(L);
    const char* message = status == LUA_ERRMEM ? "not enough memory" : TopMessage(L);
    char text[kPanicTextSize];
    // snprintf cuts a message that is longer than the buffer.
    std::snprintf(text, sizeof text, "unprotected error in call to Lua API: %s", message);
    sPanicWriter(text);
    std::exit(1);
}

namespace {

void WriteReport(lua_State* L, int status, const char* where)
{
    const char* message = status == LUA_ERRMEM ? "not enough memory" : TopMessage(L);
    char text[kPanicTextSize];
    std::snprintf(text, sizeof text, "script error %s: %s", where, message);
    sPanicWriter(text);
}

} // namespace

void luaD_reportoutside(lua_State* L, int status)
{
    WriteReport(L, status, "outside a protected call");
}

void luaD_reportfinaliser(lua_State* L, int status)
{
    WriteReport(L, status, "in a finaliser");
}

void luaD_reportmorefinalisers(unsigned long count)
{
    char text[kPanicTextSize];
    std::snprintf(text, sizeof text, "script error in a finaliser: %lu more finalisers failed",
                  count);
    sPanicWriter(text);
}

void lua_setpanicwriter(lua_PanicWriter writer)
{
    // Null restores the stderr writer.
    sPanicWriter = writer != nullptr ? writer : &WritePanicToStderr;
}

int luaD_rawrunprotected(lua_State* L, LProtectedFunction f, void* ud)
{
    // The new point links to the previous one, so after a normal return or a caught exception the
    // chain is back as before.
    LRecoverPoint point{L->mErrorJmp, 0};
    L->mErrorJmp = &point;
    try {
        f(L, ud);
    } catch (const LuaException& error) {
        point.mStatus = error.Status();
    } catch (const std::bad_alloc&) {
        point.mStatus = LUA_ERRMEM;
    }
    L->mErrorJmp = point.mPrevious;
    return point.mStatus;
}
