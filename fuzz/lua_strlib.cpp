// Fuzz target for the arguments of the string library's functions: format, pack and
// unpack, the pattern functions find, gfind (each match it gives) and gsub, and rep, sub,
// lower, upper, byte, char, len and lualex.
//
// The input is text: the first line names the function, and every further line is one
// argument, read by its first character:
//   n<number>  a number (text as the lexer reads it; bad text gives 0)
//   s<text>    a string          x<hex>  a string of those bytes
//   w<text>    a wstring         t / f   true / false
//   0          nil               (anything else) the rest of the line as a string
// Errors raised by the functions are expected; crashes, hangs and sanitizer reports are
// findings. The call runs in a limited state (LimitedScriptState.h) that asserts it ends
// within its budget of steps and memory: a hostile pattern or a huge repeat must be
// stopped by the budget, not run on.

#include "engine/script/lua/LuaAux.h"
#include "fuzz/support/LimitedScriptState.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    return lines;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

void PushArgument(lua_State* L, const std::string& line)
{
    const std::string rest = line.empty() ? std::string() : line.substr(1);
    switch (line.empty() ? 's' : line[0]) {
    case 'n': {
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        lua_pushnumber(L, value);
        break;
    }
    case 'x': {
        std::string bytes;
        for (size_t i = 0; i + 1 < rest.size(); i += 2)
            bytes.push_back(static_cast<char>(HexValue(rest[i]) * 16 + HexValue(rest[i + 1])));
        lua_pushlstring(L, bytes.data(), bytes.size());
        break;
    }
    case 'w': {
        std::u16string wide;
        for (char c : rest)
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c) * 257));
        lua_pushlwstring(L, wide.data(), wide.size());
        break;
    }
    case 't':
        lua_pushboolean(L, 1);
        break;
    case 'f':
        lua_pushboolean(L, 0);
        break;
    case '0':
        lua_pushnil(L);
        break;
    case 's':
        lua_pushlstring(L, rest.data(), rest.size());
        break;
    default:
        lua_pushlstring(L, line.data(), line.size());
        break;
    }
}

// The functions a first line may name.
const char* const kFunctions[] = {"format", "pack",  "unpack", "find", "gfind", "gsub", "rep",
                                  "sub",    "lower", "upper",  "byte", "char",  "len",  "lualex"};

bool IsFunction(const std::string& name)
{
    for (const char* function : kFunctions) {
        if (name == function)
            return true;
    }
    return false;
}

// The function a call runs: it calls the string function its first argument names with
// the others, and calls gfind's iterator until it ends, so that every match of the pattern
// is searched for.
constexpr char kCaller[] = "return function(...)\n"
                           "  local f = string[table.remove(arg, 1)]\n"
                           "  if f ~= string.gfind then return f(unpack(arg)) end\n"
                           "  for a in string.gfind(unpack(arg)) do end\n"
                           "end\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0; // long inputs add nothing but time
    const std::vector<std::string> lines = Lines(data, size);
    if (!IsFunction(lines[0]))
        return 0;
    LimitedScriptState state;
    lua_State* L = state.L();
    if (L == nullptr || luaL_loadbuffer(L, kCaller, sizeof kCaller - 1, "=strlib") != 0 ||
        lua_pcall(L, 0, 1, 0) != 0)
        return 0;
    lua_pushlstring(L, lines[0].data(), lines[0].size());
    for (size_t i = 1; i < lines.size() && i < 40; ++i)
        PushArgument(L, lines[i]);
    state.Call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return 0;
}
