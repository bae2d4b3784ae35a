/*
 * Turns Lua expression values into a flat list of particle function nodes, appended to a pending
 * list that the owner collects with TakePending. CompileParam is the entry the script calls: it
 * opens an expression scope and passes stack slot 1 to Compile, which works by the value's Lua
 * type. Numbers and all-number tables become constant push nodes, boxed pointers become particle
 * parameter reads, and other tables become command nodes. A command's operands go through the
 * script global CompileParameters before the command's own node is appended, so whatever that call
 * appends comes first. Each compile returns the dimension of the value it produced.
 */
#include "engine/graphics/particles/TParticleCompiler.h"

#include "engine/graphics/particles/nodes/functions/F2dRotation.h"
#include "engine/graphics/particles/nodes/functions/FAge.h"
#include "engine/graphics/particles/nodes/functions/FAlpha.h"
#include "engine/graphics/particles/nodes/functions/FClosedCycle.h"
#include "engine/graphics/particles/nodes/functions/FDebug.h"
#include "engine/graphics/particles/nodes/functions/FDistance.h"
#include "engine/graphics/particles/nodes/functions/FExpire.h"
#include "engine/graphics/particles/nodes/functions/FFade.h"
#include "engine/graphics/particles/nodes/functions/FOpenCycle.h"
#include "engine/graphics/particles/nodes/functions/FTimeScale.h"
#include "engine/graphics/particles/nodes/functions/FVec.h"
#include "engine/graphics/particles/nodes/operators/FAdd.h"
#include "engine/graphics/particles/nodes/operators/FAssign.h"
#include "engine/graphics/particles/nodes/operators/FDiv.h"
#include "engine/graphics/particles/nodes/operators/FIndex.h"
#include "engine/graphics/particles/nodes/operators/FLe.h"
#include "engine/graphics/particles/nodes/operators/FLt.h"
#include "engine/graphics/particles/nodes/operators/FMul.h"
#include "engine/graphics/particles/nodes/operators/FNewIndex.h"
#include "engine/graphics/particles/nodes/operators/FSub.h"
#include "engine/graphics/particles/nodes/operators/FUnm.h"
#include "engine/graphics/particles/nodes/sources/F2dRadius.h"
#include "engine/graphics/particles/nodes/sources/FGetParticleParam.h"
#include "engine/graphics/particles/nodes/sources/FPick.h"
#include "engine/graphics/particles/nodes/sources/FPush.h"
#include "engine/graphics/particles/nodes/sources/FRange.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

namespace {

// CreateNode searches this table in order, so the first matching name wins. Some names share a
// factory: lt and fLess both build FLt, and le and fLessEqual both build FLe. The name lookup
// never reads the third field.
constexpr TParticleCompiler::TCommand kCommands[] = {
    {"assign", &FAssign::Create, false},
    {"lt", &FLt::Create, false},
    {"le", &FLe::Create, false},
    {"add", &FAdd::Create, false},
    {"unm", &FUnm::Create, false},
    {"mul", &FMul::Create, false},
    {"div", &FDiv::Create, false},
    {"sub", &FSub::Create, false},
    {"index", &FIndex::Create, false},
    {"newindex", &FNewIndex::Create, false},
    {"fTimeScale", &FTimeScale::Create, true},
    {"fAge", &FAge::Create, true},
    {"fPick", &FPick::Create, true},
    {"fFade", &FFade::Create, true},
    {"fOpenCycle", &FOpenCycle::Create, true},
    {"fClosedCycle", &FClosedCycle::Create, true},
    {"fAlpha", &FAlpha::Create, true},
    {"fDebug", &FDebug::Create, true},
    {"fDistance", &FDistance::Create, true},
    {"f2dRadius", &F2dRadius::Create, true},
    {"f2dRotation", &F2dRotation::Create, true},
    {"fVec", &FVec::Create, true},
    {"fRange", &FRange::Create, true},
    {"fExpire", &FExpire::Create, true},
    {"fLess", &FLt::Create, true},
    {"fLessEqual", &FLe::Create, true},
};

// Builds a constant node of type T from the floats at values; CompileConstant's kMake table picks
// T from how many numbers there are.
template <class T> std::shared_ptr<TParticleFunction> MakePush(const float* values)
{
    return std::make_shared<FPush<T>>(values);
}

// Reports a command without a node the way the script's own errors are reported.
void AlertTypeNotFound(lua_State* L, const char* command)
{
    // The guard puts the stack back on every return. That includes the early return when _ALERT is
    // not a function, in which case the alert is skipped without a word.
    LuaStackGuard guard(L);
    TScriptGate::PushGlobal(L, "_ALERT");
    if (!lua_isfunction(L, -1))
        return;
    lua_pushfstring(L, "Type not found: %s", command);
    TScriptGate::Call(L, 1, 0);
}

} // namespace

// Keeps the pending list to whole expressions: an expression left by a script error
// (which unwinds through here) loses the nodes compiled for it, and so does an outermost
// expression in which a command had no node.
class TParticleCompiler::TExpressionScope
{
public:
    // mMark is where this expression's nodes start in the pending list. The exception count taken
    // here lets the destructor tell an error raised inside the scope from one already in flight
    // when the scope opened.
    explicit TExpressionScope(TParticleCompiler& compiler)
        : mCompiler(compiler), mMark(compiler.mPending.size()),
          mExceptions(std::uncaught_exceptions())
    {
        ++mCompiler.mDepth;
    }
    ~TExpressionScope()
    {
        // mDepth counts nested scopes, so only the scope opened at depth zero acts on mRefused and
        // then clears it. A refusal deep inside an operand therefore drops the whole outermost
        // expression.
        const bool outermost = --mCompiler.mDepth == 0;
        const bool unwinding = std::uncaught_exceptions() > mExceptions;
        // Example: the outer expression marks at 3, its operands append nodes 3 to 5, and then an
        // unknown command sets mRefused. The outermost scope erases from index 3, so the list is
        // as it was before the expression.
        if (unwinding || (outermost && mCompiler.mRefused))
            mCompiler.mPending.erase(mCompiler.mPending.begin() + static_cast<long>(mMark),
                                     mCompiler.mPending.end());
        if (outermost)
            mCompiler.mRefused = false;
    }
    TExpressionScope(const TExpressionScope&) = delete;
    TExpressionScope& operator=(const TExpressionScope&) = delete;

private:
    TParticleCompiler& mCompiler;
    size_t mMark;
    int mExceptions;
};

std::span<const TParticleCompiler::TCommand> TParticleCompiler::Commands()
{
    return kCommands;
}

// A linear search for the exact, case-sensitive name. Null means no entry matches; CompileCommand
// reports that and turns it into a refusal.
std::shared_ptr<TParticleFunction> TParticleCompiler::CreateNode(const char* command)
{
    for (const TCommand& entry : kCommands)
        if (std::strcmp(entry.name, command) == 0)
            return entry.factory();
    return nullptr;
}

// Leaves the compiled value's dimension on the Lua stack as the one result. On a Lua error nothing
// is pushed, and the scope drops this expression's nodes.
int TParticleCompiler::CompileParam(lua_State* L)
{
    TExpressionScope scope(*this);
    const int dimension = Compile(L, 1);
    lua_pushnumber(L, dimension);
    return 1;
}

// Moves the pending list out and leaves it empty, so a second call returns nothing until more is
// compiled.
std::vector<TParticleStreamEntry> TParticleCompiler::TakePending()
{
    return std::exchange(mPending, {});
}

void TParticleCompiler::Clear()
{
    mPending.clear();
    mRefused = false;
}

void TParticleCompiler::Append(std::shared_ptr<TParticleFunction> node, int operandCount,
                               const uint8_t* operandDimensions)
{
    TParticleStreamEntry entry;
    entry.node = std::move(node);
    entry.operandCount = static_cast<uint8_t>(operandCount);
    // operandDimensions may be null only when operandCount is 0, because copy_n then reads
    // nothing. The count is stored as a byte, and CompileCommand keeps it at or below
    // kMaxOperands.
    std::copy_n(operandDimensions, operandCount, entry.operandDimensions);
    mPending.push_back(std::move(entry));
}

// Returns the value's dimension: 1 for a number, the handle's dimension for a boxed pointer, the
// element count for a constant table, and the node's result dimension for a command.
int TParticleCompiler::Compile(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TNUMBER: {
        const float value = static_cast<float>(lua_tonumber(L, index));
        Append(MakePush<float>(&value), 0, nullptr);
        return 1;
    }
    case LUA_TUSERDATA: {
        if (!lua_isboxedpointer(L, index))
            break;
        // The handle is packed into the boxed pointer's own bits, so the pointer is unpacked as a
        // number and not read through.
        const TParticleMemberHandle handle =
            TParticleMemberHandle::Unpack(reinterpret_cast<uintptr_t>(lua_touserdata(L, index)));
        Append(std::make_shared<FGetParticleParam>(handle), 0, nullptr);
        return handle.dimension;
    }
    case LUA_TTABLE: {
        LuaStackGuard guard(L);
        lua_pushstring(L, "cmd");
        lua_rawget(L, index);
        // Without cmd, a table whose elements up to its length are all numbers is a constant; the
        // check stops at the first non-number. Any other table becomes the operands of an fVec. An
        // empty table passes the check and then fails CompileConstant's count test.
        if (lua_isnil(L, -1)) {
            const int count = lua_tablelength(L, index);
            bool numbers = true;
            for (int i = 1; i <= count && numbers; ++i) {
                lua_rawgeti(L, index, i);
                numbers = lua_type(L, -1) == LUA_TNUMBER;
                lua_pop(L, 1);
            }
            if (numbers)
                return CompileConstant(L, index, count);
            return CompileCommand(L, "fVec", index);
        }
        if (lua_type(L, -1) != LUA_TSTRING)
            return luaL_error(L, "CompileParam: the cmd of an expression must be a string");
        // An empty cmd also means fVec, with the expression table itself as the operand list
        // instead of a params table.
        if (lua_strlen(L, -1) == 0)
            return CompileCommand(L, "fVec", index);
        // The cmd string stays at this absolute slot until the guard pops it, so its name pointer
        // stays valid while CompileCommand runs. params is also passed by absolute index, because
        // CompileCommand pushes values above it.
        const int command = lua_gettop(L);
        lua_pushstring(L, "params");
        lua_rawget(L, index);
        if (!lua_istable(L, -1))
            return luaL_error(L, "CompileParam: expression %s has no params table",
                              lua_tostring(L, command));
        return CompileCommand(L, lua_tostring(L, command), lua_gettop(L));
    }
    default:
        break;
    }
    // Every type not handled above ends here, including userdata that is not a boxed pointer.
    return luaL_error(L, "CompileParam: cannot compile a %s value",
                      lua_typename(L, lua_type(L, index)));
}

// Example: {0.5, 1, 2} has count 3, so three floats are read and kMake[2] appends a TVec3 push,
// returning dimension 3.
int TParticleCompiler::CompileConstant(lua_State* L, int index, int count)
{
    if (count < 1 || count > 4)
        return luaL_error(L, "CompileParam: a constant has 1 to 4 numbers, not %d", count);
    float values[4];
    for (int i = 0; i < count; ++i) {
        lua_rawgeti(L, index, i + 1);
        values[i] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    static constexpr std::shared_ptr<TParticleFunction> (*kMake[4])(const float*) = {
        &MakePush<float>, &MakePush<TVec2>, &MakePush<TVec3>, &MakePush<TVec4>};
    Append(kMake[count - 1](values), 0, nullptr);
    return count;
}

int TParticleCompiler::CompileCommand(lua_State* L, const char* command, int operands)
{
    // A negative table length counts as zero operands.
    const int count = std::max(0, lua_tablelength(L, operands));
    if (count > TParticleStreamEntry::kMaxOperands)
        return luaL_error(L, "CompileParam: %s has %d operands, at most %d are allowed", command,
                          count, TParticleStreamEntry::kMaxOperands);
    // CompileParameters receives the operand table and gives back one value, which should be a
    // table of each operand's dimension by position. Anything that call appends to the pending
    // list lands before this command's node.
    TScriptGate::PushGlobal(L, "CompileParameters");
    lua_pushvalue(L, operands);
    lua_call(L, 1, 1);
    // Every operand must have been compiled (a nil among them ends the script's loop),
    // or the node would take operands that are not there.
    uint8_t dimensions[TParticleStreamEntry::kMaxOperands] = {};
    for (int i = 0; i < count; ++i) {
        // When the result is not a table, every entry counts as nil, so a command with any
        // operands fails the number check below.
        if (lua_istable(L, -1))
            lua_rawgeti(L, -1, i + 1);
        else
            lua_pushnil(L);
        if (lua_type(L, -1) != LUA_TNUMBER)
            return luaL_error(L, "CompileParam: operand %d of %s cannot be compiled", i + 1,
                              command);
        const double dimension = lua_tonumber(L, -1);
        // Fractions truncate, and values outside 1..4 are stored as 0: 2.5 becomes 2 and 7 becomes
        // 0.
        dimensions[i] = dimension >= 1 && dimension <= 4 ? static_cast<uint8_t>(dimension) : 0;
        lua_pop(L, 1);
    }
    std::shared_ptr<TParticleFunction> node = CreateNode(command);
    if (!node) {
        AlertTypeNotFound(L, command);
        // The command gets no node and returns dimension 0, and mRefused makes the outermost scope
        // discard everything compiled for this expression.
        mRefused = true;
        return 0;
    }
    // The node's own GetResultDimension works out its result from the operand count and
    // dimensions.
    const int dimension = std::clamp(node->GetResultDimension(count, dimensions), 0, 255);
    Append(std::move(node), count, dimensions);
    return dimension;
}
