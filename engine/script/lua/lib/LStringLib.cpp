/*
 * Implements the functions of the Lua "string" library and registers them in a table that also
 * becomes the metatable of every string value, so methods can be called on strings. Each function
 * reads its arguments from the stack, builds its result in an LTextBuilder or a luaL_Buffer, and
 * pushes it. Every result byte is counted with lua_chargebytes and every loop step with
 * lua_chargesteps, so long inputs use up the script's budget. find, gfind and gsub share
 * LPatternMatcher: NextStart picks a candidate offset, MatchAt returns the end offset or a
 * negative value, and PushCaptures pushes the captures.
 */
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "engine/script/lua/lib/LLibSupport.h"
#include "engine/script/lua/lib/LPatternMatcher.h"
#include "engine/script/lua/lib/LStringFormat.h"
#include "engine/script/lua/lib/LTextBuilder.h"

#include <cctype>
#include <cstring>

namespace {

int StringLen(lua_State* L)
{
    size_t length = 0;
    luaL_checklstring(L, 1, &length);
    lua_pushnumber(L, static_cast<double>(length));
    return 1;
}

int StringSub(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    // Both positions go through RelativePosition first, with the end defaulting to -1. Clamping
    // then keeps them inside 1..length, so sub("abc", 0) starts at 1.
    int64_t start = LLibSupport::RelativePosition(LLibSupport::CheckInteger(L, 2), length);
    int64_t end = LLibSupport::RelativePosition(LLibSupport::OptInteger(L, 3, -1), length);
    if (start < 1)
        start = 1;
    if (end > static_cast<int64_t>(length))
        end = static_cast<int64_t>(length);
    // A start past the end, such as sub("abc", 3, 2), yields the empty string rather than an
    // error.
    if (start <= end) {
        // Interning the piece hashes it and may compare it with an equal string whole.
        const size_t pieceLength = static_cast<size_t>(end - start + 1);
        lua_chargebytes(L, pieceLength);
        lua_pushlstring(L, text + start - 1, pieceLength);
    } else {
        lua_pushlstring(L, "", 0);
    }
    return 1;
}

// Each byte is widened through unsigned char before Convert, because the C classification
// functions are undefined for negative values other than EOF. The result has exactly as many bytes
// as the input, so one Reserve covers it.
template <int (*Convert)(int)> int MapBytes(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    LTextBuilder result(L);
    result.Reserve(length);
    for (size_t i = 0; i < length; ++i)
        result.Append(static_cast<char>(Convert(static_cast<unsigned char>(text[i]))));
    result.Push();
    return 1;
}

// Plain wrappers give a single, fixed signature to pass as the template argument; std::tolower and
// std::toupper are overloaded in the standard library.
int ToLower(int c)
{
    return std::tolower(c);
}
int ToUpper(int c)
{
    return std::toupper(c);
}

int StringChar(lua_State* L)
{
    const int count = lua_gettop(L);
    LTextBuilder result(L);
    result.Reserve(static_cast<size_t>(count));
    for (int arg = 1; arg <= count; ++arg) {
        // Each argument is truncated to a 32-bit integer and must then lie in 0..255; 65.7 gives
        // 'A'.
        const int32_t code = LLibSupport::ToInt32(luaL_checknumber(L, arg));
        luaL_argcheck(L, code >= 0 && code <= 255, arg, "invalid value");
        result.Append(static_cast<char>(code));
    }
    result.Push();
    return 1;
}

int StringRep(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const int64_t count = LLibSupport::CheckInteger(L, 2);
    // A zero or negative count, or an empty source, gives "" without touching a builder.
    if (count <= 0 || length == 0) {
        lua_pushlstring(L, "", 0);
        return 1;
    }
    // Dividing the limit by length tests count * length against kMaxLength without computing a
    // product that could overflow.
    if (static_cast<uint64_t>(count) > LTextBuilder::kMaxLength / length)
        luaL_error(L, "resulting string too large");
    // The whole result is asked of the state's memory before a byte of it is written.
    LTextBuilder result(L);
    result.AppendRepeated(text, length, static_cast<size_t>(count));
    result.Push();
    return 1;
}

int StringByte(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const int64_t position =
        LLibSupport::RelativePosition(LLibSupport::OptInteger(L, 2, 1), length);
    // A position outside 1..length returns no values at all, not nil.
    if (position <= 0 || position > static_cast<int64_t>(length))
        return 0;
    lua_pushnumber(L, static_cast<unsigned char>(text[position - 1]));
    return 1;
}

// The writer callback for lua_dump appends each chunk to the builder passed as data; returning 0
// reports success so the dump continues.
int CollectChunk(lua_State*, const void* bytes, size_t size, void* data)
{
    static_cast<LTextBuilder*>(data)->Append(static_cast<const char*>(bytes), size);
    return 0;
}

int StringDump(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    // Dropping everything above the function leaves it on top, where lua_dump takes it.
    lua_settop(L, 1);
    LTextBuilder chunk(L);
    if (!lua_dump(L, CollectChunk, &chunk))
        luaL_error(L, "unable to dump given function");
    chunk.Push();
    return 1;
}

// Whether the count bytes at a and b are the same, compared a block at a time, each block
// counted as a step: a search may compare a long needle at every byte of the text.
bool SameBytes(lua_State* L, const char* a, const char* b, size_t count)
{
    constexpr size_t kBlock = kLuaBytesPerStep;
    for (size_t at = 0; at < count; at += kBlock) {
        lua_chargesteps(L, 1);
        // The last block is shorter when count is not a multiple of the block size.
        const size_t block = count - at < kBlock ? count - at : kBlock;
        if (std::memcmp(a + at, b + at, block) != 0)
            return false;
    }
    return true;
}

// The first occurrence of needle in haystack, or null; an empty needle is found at once.
const char* FindPlain(lua_State* L, const char* haystack, size_t haystackLength, const char* needle,
                      size_t needleLength)
{
    if (needleLength == 0)
        return haystack;
    if (needleLength > haystackLength)
        return nullptr;
    // last is the final place where the whole needle still fits; no candidate beyond it is tried.
    const char* last = haystack + (haystackLength - needleLength);
    for (const char* p = haystack; p <= last; ++p) {
        const char* from = p;
        // memchr jumps to the next occurrence of the needle's first byte within [p, last]. The
        // bytes it passes over are charged, and when nothing is found the charge runs up to last.
        p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<size_t>(last - p) + 1));
        lua_chargebytes(L, static_cast<size_t>((p ? p : last) - from));
        if (!p)
            return nullptr;
        if (SameBytes(L, p + 1, needle + 1, needleLength - 1))
            return p;
    }
    return nullptr;
}

int StringFind(lua_State* L)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    // The start is made zero-based and clamped to 0..length. Allowing length itself lets an empty
    // pattern be found just past the end.
    int64_t init = LLibSupport::RelativePosition(LLibSupport::OptInteger(L, 3, 1), length) - 1;
    if (init < 0)
        init = 0;
    else if (init > static_cast<int64_t>(length))
        init = static_cast<int64_t>(length);
    const size_t start = static_cast<size_t>(init);

    lua_chargebytes(L, patternLength);
    // A true fourth argument, or a pattern without special characters, takes the byte search
    // instead of the matcher.
    if (lua_toboolean(L, 4) || LPatternMatcher::IsPlain(pattern, patternLength)) {
        const char* found = FindPlain(L, text + start, length - start, pattern, patternLength);
        if (!found) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushnumber(L, static_cast<double>(found - text + 1));
        // The end is the 1-based position of the needle's last byte: find("hello", "ll") gives 3
        // and 4, and an empty needle at the start gives 1 and 0.
        lua_pushnumber(L, static_cast<double>(found - text) + static_cast<double>(patternLength));
        return 2;
    }

    LPatternMatcher matcher(L, text, length, pattern, patternLength);
    for (size_t at = start;; ++at) {
        if (!matcher.IsAnchored())
            at = matcher.NextStart(at);
        const long end = matcher.MatchAt(at);
        if (end >= 0) {
            lua_pushnumber(L, static_cast<double>(at + 1));
            lua_pushnumber(L, static_cast<double>(end));
            // The captures follow the two positions, and the count returned includes those two.
            return matcher.PushCaptures(at, static_cast<size_t>(end), false) + 2;
        }
        // An anchored pattern is tried at the start offset only; otherwise the loop stops once the
        // attempt at the end of the text has failed.
        if (at >= length || matcher.IsAnchored())
            break;
    }
    lua_pushnil(L);
    return 1;
}

int GfindStep(lua_State* L)
{
    size_t length = 0;
    size_t patternLength = 0;
    // The closure's three upvalues are the text, the pattern and the offset where the next search
    // resumes.
    const char* text = lua_tostring(L, lua_upvalueindex(1));
    length = lua_strlen(L, lua_upvalueindex(1));
    const char* pattern = lua_tostring(L, lua_upvalueindex(2));
    patternLength = lua_strlen(L, lua_upvalueindex(2));
    const double resumeAt = lua_tonumber(L, lua_upvalueindex(3));
    LPatternMatcher matcher(L, text, length, pattern, patternLength, false);
    for (size_t at = static_cast<size_t>(resumeAt); at <= length; ++at) {
        at = matcher.NextStart(at);
        const long end = matcher.MatchAt(at);
        if (end < 0)
            continue;
        // An empty match steps one byte further, so the iteration always advances.
        const size_t next = static_cast<size_t>(end) == at ? at + 1 : static_cast<size_t>(end);
        lua_pushnumber(L, static_cast<double>(next));
        lua_replace(L, lua_upvalueindex(3));
        return matcher.PushCaptures(at, static_cast<size_t>(end), true);
    }
    // Storing length + 1 makes every later call fail the loop test at once and return nothing,
    // ending the iteration.
    lua_pushnumber(L, static_cast<double>(length) + 1);
    lua_replace(L, lua_upvalueindex(3));
    return 0;
}

int StringGfind(lua_State* L)
{
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    // The first search resumes at offset 0.
    lua_pushnumber(L, 0);
    lua_pushcclosure(L, GfindStep, 3);
    return 1;
}

// Appends the replacement string for one match: "%d" inserts capture d (1 to 9; "%0",
// or any digit without its capture, is an invalid capture index), a percent sign
// before anything else inserts that character.
void AddReplacementText(luaL_Buffer* buffer, LPatternMatcher& matcher, const char* replacement,
                        size_t replacementLength, size_t start, size_t end)
{
    for (size_t i = 0; i < replacementLength; ++i) {
        const char c = replacement[i];
        // A lone '%' at the end of the replacement is copied as it stands.
        if (c != '%' || i + 1 == replacementLength) {
            luaL_addlstring(buffer, &c, 1);
            continue;
        }
        // "%%" inserts a single '%'; any other non-digit after '%' inserts that character.
        const char next = replacement[++i];
        if (!std::isdigit(static_cast<unsigned char>(next))) {
            luaL_addlstring(buffer, &next, 1);
            continue;
        }
        // The capture is validated, pushed on the stack, and then moved into the buffer by
        // luaL_addvalue.
        matcher.PushCapture(matcher.CheckedCaptureIndex(next), start, end);
        luaL_addvalue(buffer);
    }
}

// Calls the replacement function with the match's captures. A result that is not
// text deletes the match.
void AddReplacementCall(lua_State* L, luaL_Buffer* buffer, LPatternMatcher& matcher, size_t start,
                        size_t end)
{
    // The replacement function sits at stack index 3, where StringGsub left it.
    lua_pushvalue(L, 3);
    const int count = matcher.PushCaptures(start, end, true);
    lua_call(L, count, 1);
    // A result that could not be added stays on the stack and must be popped to keep the buffer's
    // stack use balanced.
    if (!LLibSupport::AddNarrowValue(buffer, L))
        lua_pop(L, 1);
}

int StringGsub(lua_State* L)
{
    size_t length = 0;
    size_t patternLength = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const int replacementType = lua_type(L, 3);
    luaL_argcheck(L,
                  replacementType == LUA_TSTRING || replacementType == LUA_TNUMBER ||
                      replacementType == LUA_TWSTRING || replacementType == LUA_TFUNCTION,
                  3, "string or function expected");
    // Without a limit, length + 1 replacements are allowed: enough for an empty match at each of
    // the length + 1 offsets.
    const int64_t maxCount = LLibSupport::OptInteger(L, 4, static_cast<int64_t>(length) + 1);
    // Dropping the limit argument leaves the replacement on top, where NarrowTop converts a wide
    // string in place.
    lua_settop(L, 3);
    if (replacementType == LUA_TWSTRING)
        LLibSupport::NarrowTop(L);
    size_t replacementLength = 0;
    const char* replacement = nullptr;
    // A null replacement pointer later selects the function call over text substitution.
    if (replacementType != LUA_TFUNCTION) {
        replacement = lua_tostring(L, 3);
        replacementLength = lua_strlen(L, 3);
    }

    LPatternMatcher matcher(L, text, length, pattern, patternLength);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    size_t at = 0;
    size_t copyFrom = 0; // unmatched text from here up to `at' is still to be added
    int64_t count = 0;
    while (count < maxCount) {
        if (!matcher.IsAnchored())
            at = matcher.NextStart(at);
        const long end = matcher.MatchAt(at);
        if (end >= 0) {
            ++count;
            // The unmatched text between the previous match and this one is added before the
            // replacement.
            luaL_addlstring(&buffer, text + copyFrom, at - copyFrom);
            if (replacement)
                AddReplacementText(&buffer, matcher, replacement, replacementLength, at,
                                   static_cast<size_t>(end));
            else
                AddReplacementCall(L, &buffer, matcher, at, static_cast<size_t>(end));
            copyFrom = static_cast<size_t>(end);
        }
        // A match that consumed bytes resumes at its end. An empty match or a failure moves one
        // byte on, and at the end of the text the loop stops. If an empty match is found at each
        // offset of "abc", four replacements are made, one before each byte and one after the
        // last.
        if (end >= 0 && static_cast<size_t>(end) > at)
            at = static_cast<size_t>(end);
        else if (at < length)
            ++at;
        else
            break;
        if (matcher.IsAnchored())
            break;
    }
    // The text after the last match is added unchanged.
    luaL_addlstring(&buffer, text + copyFrom, length - copyFrom);
    luaL_pushresult(&buffer);
    lua_pushnumber(L, static_cast<double>(count));
    return 2;
}

// The value of a hexadecimal digit, or -1.
int HexValue(int c)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // A zero character is rejected first, because strchr would find the digit table's terminating
    // null.
    const char* digit = c ? std::strchr(kDigits, std::tolower(c)) : nullptr;
    return digit ? static_cast<int>(digit - kDigits) : -1;
}

// Appends one decoded character: a byte in narrow mode, a 16-bit little-endian unit in
// wide mode.
void AddDecoded(LTextBuilder& out, unsigned value, bool wide)
{
    out.Append(static_cast<char>(value & 0xFF));
    if (wide)
        out.Append(static_cast<char>((value >> 8) & 0xFF));
}

int StringLualex(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    // Any nonzero second argument selects wide output, where each decoded character becomes two
    // bytes.
    const bool wide = luaL_checknumber(L, 2) != 0;
    static constexpr char kLetters[] = "abfnrtv";
    // The letters and codes pair up by position: 'a' gives 7, 'n' gives 10, 'v' gives 11.
    static constexpr char kCodes[] = {7, 8, 12, 10, 13, 9, 11};
    LTextBuilder out(L);
    out.Reserve(wide ? length * 2 : length);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A backslash that ends the text is copied literally.
        if (c != '\\' || i + 1 == length) {
            AddDecoded(out, c, wide);
            continue;
        }
        const unsigned char e = static_cast<unsigned char>(text[++i]);
        // A zero byte after the backslash is excluded before strchr, which would otherwise match
        // the terminator.
        if (const char* letter = e ? std::strchr(kLetters, e) : nullptr) {
            AddDecoded(out, static_cast<unsigned char>(kCodes[letter - kLetters]), wide);
        } else if (e == 'x' && i + 1 < length &&
                   HexValue(static_cast<unsigned char>(text[i + 1])) >= 0) {
            // "\x" needs at least one hex digit and reads up to 2 digits, or 4 in wide mode, so
            // "\x41" gives 0x41. An 'x' with no hex digit after it falls through to the last
            // branch and is emitted as 'x'.
            const int maxDigits = wide ? 4 : 2;
            unsigned value = 0;
            for (int digits = 0; digits < maxDigits && i + 1 < length; ++digits) {
                const int digit = HexValue(static_cast<unsigned char>(text[i + 1]));
                if (digit < 0)
                    break;
                value = value * 16 + static_cast<unsigned>(digit);
                ++i;
            }
            AddDecoded(out, value, wide);
        } else if (std::isdigit(e)) {
            unsigned value = e - '0';
            for (int digits = 1; digits < 3 && i + 1 < length &&
                                 std::isdigit(static_cast<unsigned char>(text[i + 1]));
                 ++digits)
                value = value * 10 + static_cast<unsigned>(text[++i] - '0');
            // Up to three decimal digits are read and reduced modulo 256, even in wide mode, so
            // "\300" gives 44.
            AddDecoded(out, value % 256, wide);
        } else {
            // Any other escaped character, such as a quote or a backslash, is emitted as itself.
            AddDecoded(out, e, wide);
        }
    }
    out.Push();
    return 1;
}

// The pair of null entries ends the list for luaL_openlib.
const luaL_reg kStringFunctions[] = {
    {"len", StringLen},           {"sub", StringSub},
    {"lower", MapBytes<ToLower>}, {"upper", MapBytes<ToUpper>},
    {"char", StringChar},         {"rep", StringRep},
    {"byte", StringByte},         {"format", LStringFormat::Format},
    {"dump", StringDump},         {"find", StringFind},
    {"gfind", StringGfind},       {"gsub", StringGsub},
    {"lualex", StringLualex},     {nullptr, nullptr},
};

} // namespace

int luaopen_string(lua_State* L)
{
    luaL_openlib(L, "string", kStringFunctions, 0);
    // The copy is what lua_settypemetatable takes, leaving the library table itself on the stack
    // to be returned.
    lua_pushvalue(L, -1);
    lua_settypemetatable(L, LUA_TSTRING);
    luaopen_pack(L);
    lua_pop(L, 1); // luaopen_pack's copy of the same table
    return 1;
}
