#pragma once

#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/objects/LLimits.h"

#include <cstddef>

struct LString;
struct lua_State;

// A string that a library function builds in C and then pushes (string.rep, format, lower,
// pack...). It is built in place, in the block of the string object it becomes
// (luaS_adopt): the state's allocation function counts that block against the state's
// memory limit and refuses it, with the memory error, before a byte is written, and a
// result never needs room for a second copy of itself. Every byte added counts as work
// toward the count hook: one step a byte added alone (lua_chargesteps), bytes copied at
// once at the libraries' one rate (lua_chargebytes); so a long build hears the script budget's stop
// and a close request as a Lua loop does. A result longer than the longest string the interpreter
// makes raises "resulting string too large" before anything is allocated. The hook and the memory
// error may raise from any Append: the destructor gives the block back.
class LTextBuilder
{
public:
    static constexpr std::size_t kMaxLength = kMaxBlockSize / 2 - 1;

    explicit LTextBuilder(lua_State* L) : mL(L) {}
    ~LTextBuilder();
    LTextBuilder(const LTextBuilder&) = delete;
    LTextBuilder& operator=(const LTextBuilder&) = delete;

    // Makes room for `more` bytes beyond those present, exactly and at once.
    void Reserve(std::size_t more);
    void Append(const char* bytes, std::size_t count);
    void Append(std::size_t count, char c);
    // Appends count copies of the length bytes at text, room for all of them taken at once.
    void AppendRepeated(const char* text, std::size_t length, std::size_t count);
    void Append(char c)
    {
        lua_chargesteps(mL, 1);
        if (mSize == mCapacity)
            Grow(1);
        Text()[mSize++] = c;
    }

    std::size_t Size() const { return mSize; }

    // Pushes the text built so far as a string; the builder is empty afterwards.
    void Push();

private:
    // The bytes built so far; null while there is no block (nothing reserved or appended).
    char* Text() const;
    // Room for `more` bytes: at least double the block (so appends take amortised
    // constant time), exactly what is asked when that is more.
    void Grow(std::size_t more);
    void Resize(std::size_t capacity);
    // Raises "resulting string too large" unless `more` bytes fit.
    void CheckRoom(std::size_t more) const;

    lua_State* mL;
    LString* mBlock = nullptr; // the string object's record, then mCapacity + 1 bytes
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
};
