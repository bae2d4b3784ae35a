#pragma once
// The standard library's containers on a state's memory. What a library function builds
// in C before it hands it to the script (a repeated or formatted string, a sorted copy)
// takes its blocks through luaM_realloc, so the state's allocation function counts them
// against the state's limit and refuses one, with the memory error, before anything is
// written into it. A refusal raises from inside the container's call; the container's
// destructor gives its blocks back while the error unwinds.

#include "engine/script/lua/objects/LMemory.h"

#include <cstddef>
#include <string>

struct lua_State;

template <typename T> class LAllocator
{
public:
    using value_type = T;

    explicit LAllocator(lua_State* L) : mL(L) {}
    template <typename U> LAllocator(const LAllocator<U>& other) : mL(other.GetState()) {}

    T* allocate(std::size_t count)
    {
        return static_cast<T*>(luaM_realloc(mL, nullptr, 0, count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) { luaM_freeblock(mL, block, count * sizeof(T)); }

    lua_State* GetState() const { return mL; }

    template <typename U> bool operator==(const LAllocator<U>& other) const
    {
        return mL == other.GetState();
    }

private:
    lua_State* mL;
};

// 8-bit and 16-bit text on a state's memory.
using LText = std::basic_string<char, std::char_traits<char>, LAllocator<char>>;
using LWideText = std::basic_string<char16_t, std::char_traits<char16_t>, LAllocator<char16_t>>;
