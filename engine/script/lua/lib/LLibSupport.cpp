/*
 * Implements the numeric conversions and byte writers shared by the pack, math and string
 * libraries, and the helpers that turn a wstring on the stack into narrow text built through
 * LTextBuilder.
 */
#include "engine/script/lua/lib/LLibSupport.h"

#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/lib/LTextBuilder.h"

#include <cstring>
#include <limits>

int64_t LLibSupport::ToInt64(double value)
{
    // Both bounds are exact doubles; NaN fails the comparison.
    if (value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return static_cast<int64_t>(value);
    // NaN, the infinities and any magnitude of 2^63 or more all end here; for example, 1e19 gives
    // the top-bit-only pattern.
    return INT64_MIN;
}

int32_t LLibSupport::ToInt32(double value)
{
    return static_cast<int32_t>(ToUInt32(value));
}

uint32_t LLibSupport::ToUInt32(double value)
{
    // The detour through uint64_t keeps the low 32 bits by wraparound: -1.0 becomes 0xFFFFFFFF and
    // 4294967296.0 becomes 0.
    return static_cast<uint32_t>(static_cast<uint64_t>(ToInt64(value)));
}

float LLibSupport::ToFloat(double value)
{
    // Clamping first keeps the narrowing cast in range; NaN fails both tests and is cast as it is.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void LLibSupport::AppendBytes(LTextBuilder& out, uint64_t value, int byteCount, bool bigEndian)
{
    for (int i = 0; i < byteCount; ++i) {
        // For byteCount 2 and value 0x1234, little-endian emits 0x34 then 0x12, and big-endian
        // emits 0x12 then 0x34.
        const int shift = 8 * (bigEndian ? byteCount - 1 - i : i);
        out.Append(static_cast<char>((value >> shift) & 0xFF));
    }
}

void LLibSupport::AppendReal(LTextBuilder& out, double value, bool asFloat, bool bigEndian)
{
    if (asFloat) {
        const float narrow = ToFloat(value);
        uint32_t bits;
        // memcpy reads the float's bit pattern, so the 4 bytes written are its IEEE encoding and
        // not a numeric conversion.
        std::memcpy(&bits, &narrow, sizeof bits);
        AppendBytes(out, bits, 4, bigEndian);
        return;
    }
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendBytes(out, bits, 8, bigEndian);
}

int64_t LLibSupport::CheckInteger(lua_State* L, int arg)
{
    return ToInt64(luaL_checknumber(L, arg));
}

int64_t LLibSupport::OptInteger(lua_State* L, int arg, int64_t fallback)
{
    if (lua_isnoneornil(L, arg))
        return fallback;
    return CheckInteger(L, arg);
}

int64_t LLibSupport::RelativePosition(int64_t position, size_t length)
{
    if (position >= 0)
        return position;
    // With length 5, -1 gives 5, -5 gives 1 and -6 gives 0.
    return static_cast<int64_t>(length) + position + 1;
}

void LLibSupport::NarrowTop(lua_State* L)
{
    const char16_t* text = lua_towstring(L, -1);
    const size_t length = lua_strlen(L, -1);
    LTextBuilder narrow(L);
    narrow.Reserve(length);
    for (size_t i = 0; i < length; ++i)
        narrow.Append(static_cast<char>(text[i] & 0xFF));
    // The wstring is popped only after the loop has read every character through text.
    lua_pop(L, 1);
    narrow.Push();
}

bool LLibSupport::AddNarrowValue(luaL_Buffer* buffer, lua_State* L)
{
    if (lua_type(L, -1) == LUA_TWSTRING)
        NarrowTop(L);
    else if (!lua_isstring(L, -1))
        return false;
    luaL_addvalue(buffer);
    return true;
}
