/*
 * Implements string.pack and string.unpack by reading the format one code at a time with
 * TFormatReader and handing each TCode to a TPacker or a TUnpacker. TPacker appends bytes to an
 * LTextBuilder, taking values from argument 2 on, and tracks the current byte order and an open @
 * mark; it pushes one string at the end. TUnpacker walks the data from a start offset and pushes
 * one value per item. It stops quietly at the first item the data cannot cover, so unpack returns
 * the next position plus whatever it read up to there. Byte order starts as little-endian on each
 * call.
 */
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"
#include "engine/script/lua/lib/LLibSupport.h"
#include "engine/script/lua/lib/LTextBuilder.h"
#include "engine/script/lua/objects/LAllocator.h"

#include <cstdint>
#include <cstring>

namespace {

// Counts saturate at this value instead of overflowing: "99999999999" reads as 2147483647.
constexpr uint32_t kMaxCount = 0x7FFFFFFF;

// One code of a format with its count and prefixes.
struct TCode
{
    char mCode = 0;
    bool mWide = false;
    bool mHasCount = false;
    uint32_t mCount = 1;
    // Only the low byte of F is used, so @4:300 fills with byte 44.
    uint32_t mFill = 0; // @N:F only
};

// Reads codes one at a time from a pack or unpack format.
class TFormatReader
{
public:
    TFormatReader(const char* format, size_t length) : mFormat(format), mLength(length) {}

    bool Next(TCode& code)
    {
        if (mAt >= mLength)
            return false;
        code = TCode();
        code.mCode = mFormat[mAt++];
        // A w at the very end of the format stays code w, which both pack and unpack reject as a
        // bad code.
        if (code.mCode == 'w' && mAt < mLength) {
            code.mWide = true;
            code.mCode = mFormat[mAt++];
        }
        code.mHasCount = ReadNumber(code.mCount);
        if (code.mCount == 0)
            code.mCount = 1;
        // A bare @ means 0, while an explicit @0 was already raised to 1 above.
        if (code.mCode == '@') {
            if (!code.mHasCount)
                code.mCount = 0;
            if (mAt < mLength && mFormat[mAt] == ':') {
                ++mAt;
                ReadNumber(code.mFill);
            }
        }
        return true;
    }

private:
    bool ReadNumber(uint32_t& value)
    {
        value = 0;
        bool any = false;
        while (mAt < mLength && mFormat[mAt] >= '0' && mFormat[mAt] <= '9') {
            const uint32_t digit = static_cast<uint32_t>(mFormat[mAt++] - '0');
            // The test is value * 10 + digit > kMaxCount, rearranged so that nothing overflows.
            value = value > (kMaxCount - digit) / 10 ? kMaxCount : value * 10 + digit;
            any = true;
        }
        return any;
    }

    const char* mFormat;
    size_t mLength;
    size_t mAt = 0;
};

int ByteCount(char code)
{
    switch (code) {
    case 'b':
    case 'c':
    case 'B':
    case 'p':
        return 1;
    case 'h':
    case 'H':
    case 'P':
        return 2;
    case 'i':
    case 'I':
    case 'l':
    case 'L':
    case 'f':
    case 'a':
        return 4;
    case 'd':
    case 'n':
        return 8;
    default:
        // Zero marks every code without a fixed size: A, z, the control codes and unknown codes.
        return 0;
    }
}

// Raises the argument error "bad code `?'" naming the code.
void BadCode(lua_State* L, int formatArg, char code)
{
    const char text[] = {'b', 'a', 'd', ' ', 'c', 'o', 'd', 'e', ' ', '`', code, '\'', 0};
    luaL_argerror(L, formatArg, text);
}

class TPacker
{
public:
    explicit TPacker(lua_State* L) : mL(L), mOut(L) {}

    void Add(const TCode& code)
    {
        switch (code.mCode) {
        case '<':
        case '=':
            mBigEndian = false;
            return;
        case '>':
            mBigEndian = true;
            return;
        case ' ':
        case ',':
            return;
        case '@':
            Mark(code);
            return;
        default:
            break;
        }
        // Each repetition takes the next argument, so "i3" packs three integers from three
        // arguments.
        for (uint32_t i = 0; i < code.mCount; ++i)
            AddValue(code);
    }

    void PushResult() { mOut.Push(); }

private:
    void Mark(const TCode& code)
    {
        // @ codes pair up: the first records where the mark is and how much to fill, and the
        // second pads. With "@8:32A@" and "abc", five bytes of value 32 follow the text; if eight
        // or more bytes were already written, nothing is added or cut.
        if (!mMarked) {
            mMarked = true;
            mMarkAt = mOut.Size();
            mMarkSize = code.mCount;
            mFillByte = static_cast<char>(code.mFill & 0xFF);
            return;
        }
        mMarked = false;
        const size_t written = mOut.Size() - mMarkAt;
        if (written < mMarkSize) {
            CheckSize(mMarkSize - written);
            mOut.Append(mMarkSize - written, mFillByte);
        }
    }

    void CheckSize(uint64_t extra)
    {
        // Measures extra against the room left under kMaxBuiltString; with 100 bytes written, any
        // extra above 2^26 - 100 raises.
        if (extra > LLibSupport::kMaxBuiltString - mOut.Size())
            luaL_error(mL, "resulting string too large");
    }

    void AddValue(const TCode& code)
    {
        // Arguments are taken in format order, starting at 2 because argument 1 is the format.
        const int arg = mArg++;
        switch (code.mCode) {
        case 'A':
        case 'z':
        case 'p':
        case 'P':
        case 'a':
            if (code.mWide)
                AddWideText(code.mCode, arg);
            else
                AddText(code.mCode, arg);
            return;
        case 'b':
        case 'H':
        case 'I':
        case 'L':
        case 'c':
        case 'h':
        case 'i':
        case 'l':
            // The integer is converted by the shared truncation rule and its low bytes are
            // written, so -1 with h gives FF FF and 65536 with H gives 00 00.
            LLibSupport::AppendBytes(mOut,
                                     static_cast<uint64_t>(LLibSupport::CheckInteger(mL, arg)),
                                     ByteCount(code.mCode), mBigEndian);
            return;
        case 'f':
        case 'd':
        case 'n':
            LLibSupport::AppendReal(mOut, luaL_checknumber(mL, arg), code.mCode == 'f', mBigEndian);
            return;
        case 'B':
            // Only a real boolean is accepted; nil or a number raises.
            luaL_argcheck(mL, lua_type(mL, arg) == LUA_TBOOLEAN, arg, "expected a boolean");
            mOut.Append(static_cast<char>(lua_toboolean(mL, arg) ? 1 : 0));
            return;
        default:
            // Unknown codes are reported against the format, which is argument 1.
            BadCode(mL, 1, code.mCode);
        }
    }

    void AddLengthPrefix(char code, uint64_t count, int arg)
    {
        const int prefixSize = code == 'p' ? 1 : code == 'P' ? 2 : code == 'a' ? 4 : 0;
        if (prefixSize == 0)
            return;
        // This is the largest length each prefix can hold: 255, 65535 or 4294967295; A and z
        // returned above with no prefix.
        const uint64_t limit = (uint64_t(1) << (8 * prefixSize)) - 1;
        luaL_argcheck(mL, count <= limit, arg, "string too long for its length prefix");
        LLibSupport::AppendBytes(mOut, count, prefixSize, mBigEndian);
    }

    void AddText(char code, int arg)
    {
        size_t length = 0;
        const char* text = luaL_checklstring(mL, arg, &length);
        AddLengthPrefix(code, length, arg);
        // The extra byte covers the possible z terminator.
        CheckSize(length + 1);
        mOut.Append(text, length);
        if (code == 'z')
            mOut.Append('\0');
    }

    void AddWideText(char code, int arg)
    {
        int length = 0;
        const char16_t* text = luaL_checklwstring(mL, arg, &length);
        const size_t count = length > 0 ? static_cast<size_t>(length) : 0;
        // The wide prefix counts characters, not bytes, and each character is then written as two
        // bytes in the current order.
        AddLengthPrefix(code, count, arg);
        CheckSize(2 * (uint64_t(count) + 1));
        for (size_t i = 0; i < count; ++i)
            LLibSupport::AppendBytes(mOut, text[i], 2, mBigEndian);
        if (code == 'z')
            LLibSupport::AppendBytes(mOut, 0, 2, mBigEndian);
    }

    lua_State* mL;
    LTextBuilder mOut;
    int mArg = 2;
    bool mBigEndian = false;
    bool mMarked = false;
    size_t mMarkAt = 0;
    size_t mMarkSize = 0;
    char mFillByte = 0;
};

int Pack(lua_State* L)
{
    size_t formatLength = 0;
    const char* format = luaL_checklstring(L, 1, &formatLength);
    TFormatReader reader(format, formatLength);
    TPacker packer(L);
    TCode code;
    lua_chargebytes(L, formatLength);
    while (reader.Next(code)) {
        lua_chargesteps(L, 1);
        packer.Add(code);
    }
    packer.PushResult();
    return 1;
}

class TUnpacker
{
public:
    TUnpacker(lua_State* L, const char* data, size_t length, size_t at)
        : mL(L), mData(reinterpret_cast<const unsigned char*>(data)), mLength(length), mAt(at)
    {
    }

    // Unpacks one code; false once the data ran out.
    bool Take(const TCode& code)
    {
        switch (code.mCode) {
        case '<':
        case '=':
            mBigEndian = false;
            return true;
        case '>':
            mBigEndian = true;
            return true;
        case ' ':
        case ',':
            return true;
        case 'A':
            // A is not repeated: its count is the number of characters read into one string.
            return TakeText(code.mWide, code.mCount);
        default:
            break;
        }
        // @ and every other code without a size is rejected here, against the format at argument
        // 2.
        if (ByteCount(code.mCode) == 0 && code.mCode != 'z') {
            BadCode(mL, 2, code.mCode);
            return false;
        }
        for (uint32_t i = 0; i < code.mCount; ++i) {
            if (!TakeOne(code))
                return false;
        }
        return true;
    }

    size_t Position() const { return mAt; }
    int Pushed() const { return mPushed; }

private:
    // mAt may already lie past the end when unpack was given a start beyond the data, so it is
    // tested before the subtraction.
    bool Available(uint64_t count) const { return mAt <= mLength && mLength - mAt >= count; }

    // Callers check Available first; Read itself does no bounds test.
    uint64_t Read(int byteCount)
    {
        uint64_t value = 0;
        for (int i = 0; i < byteCount; ++i) {
            const int shift = 8 * (mBigEndian ? byteCount - 1 - i : i);
            value |= uint64_t(mData[mAt + static_cast<size_t>(i)]) << shift;
        }
        mAt += static_cast<size_t>(byteCount);
        return value;
    }

    void MakeRoom()
    {
        // One stack slot is checked per value, and mPushed counts the values for unpack's result
        // count.
        luaL_checkstack(mL, 1, "too many results to unpack");
        ++mPushed;
    }

    bool TakeText(bool wide, uint64_t count)
    {
        const uint64_t bytes = wide ? 2 * count : count;
        if (!Available(bytes))
            return false;
        PushText(wide, static_cast<size_t>(count));
        return true;
    }

    void PushText(bool wide, size_t count)
    {
        MakeRoom();
        if (!wide) {
            lua_chargebytes(mL, count);
            lua_pushlstring(mL, reinterpret_cast<const char*>(mData + mAt), count);
            mAt += count;
            return;
        }
        LWideText text(count, u'\0', LAllocator<char16_t>(mL));
        for (size_t i = 0; i < count; ++i)
            text[i] = static_cast<char16_t>(Read(2));
        lua_chargebytes(mL, 2 * count);
        lua_pushlwstring(mL, text.data(), text.size());
    }

    bool TakeZeroTerminated(bool wide)
    {
        const size_t unit = wide ? 2 : 1;
        size_t end = mAt;
        // The bound test comes first, so mData[end + 1] is read only when two bytes remain; a wide
        // terminator is a zero pair at an even offset from the start.
        while (end <= mLength && mLength - end >= unit &&
               !(mData[end] == 0 && (!wide || mData[end + 1] == 0)))
            end += unit;
        lua_chargesteps(mL, end - mAt + 1);
        // With no terminator before the end, mAt is left unchanged, so the returned position
        // points at the z item.
        if (end > mLength || mLength - end < unit)
            return false;
        PushText(wide, (end - mAt) / unit);
        // This skips the terminator, which PushText did not consume: for "ab\0c" from position 1,
        // "ab" is pushed and the next position is 4.
        mAt += unit;
        return true;
    }

    bool TakeOne(const TCode& code)
    {
        if (code.mCode == 'z')
            return TakeZeroTerminated(code.mWide);
        const int size = ByteCount(code.mCode);
        if (!Available(static_cast<uint64_t>(size)))
            return false;
        switch (code.mCode) {
        case 'p':
        case 'P':
        case 'a': {
            // If the text after the prefix is short, mAt goes back to start, so the returned
            // position names the prefix and not its middle.
            const size_t start = mAt;
            const uint64_t count = Read(size);
            // For wide strings the prefix counts characters, so 2 * count bytes must follow.
            if (TakeText(code.mWide, count))
                return true;
            mAt = start;
            return false;
        }
        case 'B':
            MakeRoom();
            lua_pushboolean(mL, Read(1) != 0);
            return true;
        case 'f': {
            const uint32_t bits = static_cast<uint32_t>(Read(4));
            float value;
            std::memcpy(&value, &bits, sizeof value);
            MakeRoom();
            lua_pushnumber(mL, value);
            return true;
        }
        case 'd':
        case 'n': {
            const uint64_t bits = Read(8);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            MakeRoom();
            lua_pushnumber(mL, value);
            return true;
        }
        default:
            break;
        }
        const uint64_t raw = Read(size);
        const bool isSigned =
            code.mCode == 'c' || code.mCode == 'h' || code.mCode == 'i' || code.mCode == 'l';
        double value = static_cast<double>(raw);
        // A set top bit means a negative value in two's complement: h bytes FF FE in little-endian
        // give 65279, and 65279 minus 65536 is -257.
        if (isSigned && (raw >> (8 * size - 1)) != 0)
            value -= static_cast<double>(uint64_t(1) << (8 * size));
        MakeRoom();
        lua_pushnumber(mL, value);
        return true;
    }

    lua_State* mL;
    const unsigned char* mData;
    size_t mLength;
    size_t mAt;
    bool mBigEndian = false;
    int mPushed = 0;
};

int Unpack(lua_State* L)
{
    size_t length = 0;
    size_t formatLength = 0;
    const char* data = luaL_checklstring(L, 1, &length);
    const char* format = luaL_checklstring(L, 2, &formatLength);
    const int64_t start = LLibSupport::OptInteger(L, 3, 1);
    // Positions are 1-based; a start past the data returns at once, with that same start as the
    // next position.
    luaL_argcheck(L, start >= 1, 3, "start position out of range");
    // Fixing the top at 3 lets the placeholder land at index 4 whether or not a start was passed,
    // ahead of every value.
    lua_settop(L, 3);
    lua_pushnil(L); // placeholder for the next position
    const size_t at = static_cast<size_t>(start - 1);
    TFormatReader reader(format, formatLength);
    TUnpacker unpacker(L, data, length, at);
    TCode code;
    lua_chargebytes(L, formatLength);
    while (reader.Next(code) && unpacker.Take(code))
        lua_chargesteps(L, 1);
    lua_pushnumber(L, static_cast<double>(unpacker.Position() + 1));
    // The next position replaces the placeholder, so it is the first result and the unpacked
    // values follow it.
    lua_replace(L, 4);
    return unpacker.Pushed() + 1;
}

const luaL_reg kPackFunctions[] = {
    {"pack", Pack},
    {"unpack", Unpack},
    {nullptr, nullptr},
};

} // namespace

// Adds pack and unpack to the global string table and leaves that table on the stack.
int luaopen_pack(lua_State* L)
{
    luaL_openlib(L, "string", kPackFunctions, 0);
    return 1;
}
