/*
 * Implements a printf-style string formatter for Lua. Format copies literal bytes, turns "%%" into
 * '%', and hands each other conversion to ScanConversion. That function collects the flags, a
 * width of up to two digits and a precision of up to two digits into a TConversion.
 * AppendConversion then takes the next Lua argument, starting at argument 2, and appends it to an
 * LTextBuilder through snprintf or the quoting and raw-byte writers. The builder is pushed as the
 * single result.
 */
#include "engine/script/lua/lib/LStringFormat.h"

#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/lib/LLibSupport.h"
#include "engine/script/lua/lib/LTextBuilder.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Longest conversion, from the percent sign to the conversion letter.
constexpr size_t kMaxConversion = 20;
// ScanConversion checks format[at] != 0 before strchr, because strchr would match a zero byte
// against the terminator.
constexpr char kFlags[] = "-+ #0";
// A string argument of this many bytes, without a precision, is added unformatted.
constexpr size_t kLongStringArgument = 100;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsPrintable(unsigned c)
{
    return c >= 0x20 && c < 0x7F;
}

// The escape letter of the control characters 7 to 13, as the lexer reads them.
char ControlEscape(unsigned c)
{
    static constexpr char kLetters[] = "abtnvfr";
    // For example, 9 gives 't' and 10 gives 'n'; anything outside 7-13 gives 0, meaning no escape.
    return (c >= 7 && c <= 13) ? kLetters[c - 7] : 0;
}

template <typename... TArgs> void AppendPrintf(LTextBuilder& out, const char* format, TArgs... args)
{
    char small[512];
    // Output that fits in 512 bytes is formatted once. Longer output is formatted again into a
    // buffer sized from the first count. A negative count appends nothing.
    const int needed = std::snprintf(small, sizeof small, format, args...);
    if (needed < 0)
        return;
    if (static_cast<size_t>(needed) < sizeof small) {
        out.Append(small, static_cast<size_t>(needed));
        return;
    }
    std::vector<char> large(static_cast<size_t>(needed) + 1);
    std::snprintf(large.data(), large.size(), format, args...);
    out.Append(large.data(), static_cast<size_t>(needed));
}

// %b followed by a letter: raw little-endian bytes of the number argument.
void AppendRawBytes(lua_State* L, LTextBuilder& out, char letter, int arg)
{
    switch (letter) {
    case 'F':
    case 'f':
        LLibSupport::AppendReal(out, luaL_checknumber(L, arg), letter == 'f', false);
        break;
    case 'd':
        LLibSupport::AppendBytes(out, LLibSupport::ToUInt32(luaL_checknumber(L, arg)), 4, false);
        break;
    case 'w':
        LLibSupport::AppendBytes(out, LLibSupport::ToUInt32(luaL_checknumber(L, arg)), 2, false);
        break;
    case 'b':
        LLibSupport::AppendBytes(out, LLibSupport::ToUInt32(luaL_checknumber(L, arg)), 1, false);
        break;
    default:
        break; // any other letter uses up the argument and writes nothing
    }
}

struct TConversion
{
    std::string mText; // "%" flags width precision, without the conversion letter
    bool mHasPrecision = false;
};

// Reads flags, width and precision after a percent sign; `at` ends on the conversion.
TConversion ScanConversion(lua_State* L, const char* format, size_t length, size_t& at)
{
    TConversion spec;
    const size_t start = at;
    while (at < length && format[at] != 0 && std::strchr(kFlags, format[at]))
        ++at;
    for (int digits = 0; digits < 2 && at < length && IsDigit(format[at]); ++digits)
        ++at;
    if (at < length && format[at] == '.') {
        spec.mHasPrecision = true;
        ++at;
        for (int digits = 0; digits < 2 && at < length && IsDigit(format[at]); ++digits)
            ++at;
    }
    if (at < length && IsDigit(format[at]))
        luaL_error(L, "invalid format (width or precision too long)");
    // The 2 counts the '%' and the conversion letter. For "%5.2f" that is 3 + 2 = 5, and nineteen
    // flags would give 21 and raise.
    if (at - start + 2 > kMaxConversion)
        luaL_error(L, "invalid format (too long)");
    // For "%5.2f" the text becomes "%5.2", and at is left on 'f'.
    spec.mText.assign(1, '%');
    spec.mText.append(format + start, at - start);
    return spec;
}

void AppendString(lua_State* L, LTextBuilder& out, const TConversion& spec, int arg)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, arg, &length);
    // Long strings skip snprintf, so a width does not pad them; shorter ones go through "%s",
    // where an embedded zero byte ends the text.
    if (!spec.mHasPrecision && length >= kLongStringArgument) {
        out.Append(text, length);
        return;
    }
    AppendPrintf(out, (spec.mText + 's').c_str(), text);
}

void AppendQuoted(lua_State* L, LTextBuilder& out, int arg)
{
    // Wide strings get the L"..." form with four-digit hex escapes; everything else must be a
    // narrow string.
    if (lua_type(L, arg) == LUA_TWSTRING) {
        const char16_t* text = lua_towstring(L, arg);
        LStringFormat::QuoteWide(out, text, lua_strlen(L, arg));
        return;
    }
    size_t length = 0;
    const char* text = luaL_checklstring(L, arg, &length);
    LStringFormat::QuoteNarrow(out, text, length);
}

void AppendBoolean(lua_State* L, LTextBuilder& out, int arg)
{
    const int type = lua_type(L, arg);
    // nil is accepted and prints as false, as lua_toboolean gives.
    if (type != LUA_TBOOLEAN && type != LUA_TNIL)
        luaL_typerror(L, arg, "boolean");
    const char* truth = lua_toboolean(L, arg) ? "true" : "false";
    out.Append(truth, std::strlen(truth));
}

// One conversion; `at` is on the conversion letter and is left after what it used.
void AppendConversion(lua_State* L, LTextBuilder& out, const char* format, size_t length,
                      size_t& at, const TConversion& spec, int arg)
{
    const std::string& c = spec.mText;
    // The letter is read and at is advanced at once, so format[at - 1] is the letter in the cases
    // below.
    switch (format[at++]) {
    case 'c':
        AppendPrintf(out, (c + 'c').c_str(), LLibSupport::ToInt32(luaL_checknumber(L, arg)));
        break;
    case 'd':
    case 'i':
        AppendPrintf(out, (c + format[at - 1]).c_str(),
                     LLibSupport::ToInt32(luaL_checknumber(L, arg)));
        break;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        AppendPrintf(out, (c + format[at - 1]).c_str(),
                     LLibSupport::ToUInt32(luaL_checknumber(L, arg)));
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        AppendPrintf(out, (c + format[at - 1]).c_str(), luaL_checknumber(L, arg));
        break;
    case 's':
        AppendString(L, out, spec, arg);
        break;
    case 'q': {
        size_t textLength = 0;
        const char* text = luaL_checklstring(L, arg, &textLength);
        LStringFormat::QuoteClassic(out, text, textLength);
        break;
    }
    case 'Q':
        AppendQuoted(L, out, arg);
        break;
    case 'B':
        AppendBoolean(L, out, arg);
        break;
    case 'b':
        // %b needs a second letter naming the byte layout, which is consumed here.
        if (at >= length)
            luaL_error(L, "invalid option to `format'");
        AppendRawBytes(L, out, format[at++], arg);
        break;
    default:
        luaL_error(L, "invalid option to `format'");
    }
}

// The %Q quoting of either kind of text: the escapes the lexer reads back, printable
// characters as they are, everything else in hexadecimal.
template <typename TUnit>
void Quote(LTextBuilder& out, const TUnit* text, size_t length, const char* opening,
           const char* hexFormat)
{
    out.Append(opening, std::strlen(opening));
    for (size_t i = 0; i < length; ++i) {
        // Narrow text arrives as unsigned char, so byte 200 becomes 200 here rather than a
        // sign-extended value.
        const unsigned c = text[i];
        // The tests run in order: control escapes, then quote and backslash, then printable bytes,
        // then hex. Byte 200 narrow gives "\xc8", and the wide unit 0x263A gives "\x263a".
        if (const char letter = ControlEscape(c)) {
            out.Append('\\');
            out.Append(letter);
        } else if (c == '"' || c == '\\') {
            out.Append('\\');
            out.Append(static_cast<char>(c));
        } else if (IsPrintable(c)) {
            out.Append(static_cast<char>(c));
        } else {
            AppendPrintf(out, hexFormat, c);
        }
    }
    out.Append('"');
}

} // namespace

int LStringFormat::Format(lua_State* L)
{
    size_t length = 0;
    const char* format = luaL_checklstring(L, 1, &length);
    LTextBuilder out(L);
    // arg is raised before each conversion, so the first one reads argument 2; "%%" uses none.
    int arg = 1;
    size_t at = 0;
    while (at < length) {
        if (format[at] != '%') {
            out.Append(format[at++]);
            continue;
        }
        ++at;
        if (at < length && format[at] == '%') {
            out.Append('%');
            ++at;
            continue;
        }
        // A digit followed by '$' is rejected before any argument is taken.
        if (at + 1 < length && IsDigit(format[at]) && format[at + 1] == '$')
            luaL_error(L, "obsolete option (d$) to `format'");
        ++arg;
        const TConversion spec = ScanConversion(L, format, length, at);
        // A format that ends inside a conversion, such as "%5", raises here.
        if (at >= length)
            luaL_error(L, "invalid option to `format'");
        AppendConversion(L, out, format, length, at, spec, arg);
    }
    out.Push();
    return 1;
}

void LStringFormat::QuoteClassic(LTextBuilder& out, const char* text, size_t length)
{
    out.Append('"');
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        // Each of '"', '\\' and newline is written after a backslash, so a newline stays a raw
        // newline byte preceded by '\\'.
        if (c == '"' || c == '\\' || c == '\n') {
            out.Append('\\');
            out.Append(c);
        } else if (c == 0) {
            // A zero byte becomes a three-digit decimal escape; all other bytes, even control
            // ones, are copied raw.
            out.Append("\\000", 4);
        } else {
            out.Append(c);
        }
    }
    out.Append('"');
}

void LStringFormat::QuoteNarrow(LTextBuilder& out, const char* text, size_t length)
{
    Quote(out, reinterpret_cast<const unsigned char*>(text), length, "\"", "\\x%02x");
}

void LStringFormat::QuoteWide(LTextBuilder& out, const char16_t* text, size_t length)
{
    Quote(out, text, length, "L\"", "\\x%04x");
}
