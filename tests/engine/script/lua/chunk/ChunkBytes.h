#pragma once
// The chunk writer of the dump tests: appends each piece of the dumped chunk to the
// std::string that data points to.

#include <cstddef>
#include <string>

struct lua_State;

inline int AppendChunkBytes(lua_State*, const void* bytes, size_t size, void* data)
{
    static_cast<std::string*>(data)->append(static_cast<const char*>(bytes), size);
    return 0;
}
