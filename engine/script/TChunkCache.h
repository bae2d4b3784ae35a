#pragma once

// Compiled chunks of texts that are loaded over and over (the engine's built-in libraries
// in every state that opens, an animation's script in every sprite that plays it). The
// first load of a text compiles it and keeps the compiled chunk; a later load of the same
// text under the same name reads that chunk instead of parsing the text again. The chunk
// keeps the text's name and lines, so what runs and what errors say are the same.
//
// The cache holds at most kMostChunks chunks of at most kMostBytes in all, dropping the
// least recently loaded first. Safe to call from any thread.

#include <cstddef>

struct lua_State;

class TChunkCache
{
public:
    static constexpr size_t kMostChunks = 256;
    static constexpr size_t kMostBytes = 4 * 1024 * 1024;

    // As luaL_loadbuffer(L, text, length, name): 0 with the chunk's function pushed, or
    // the status with the message pushed. A text that does not compile is not kept: each
    // load of it reports its error.
    static int Load(lua_State* L, const char* text, size_t length, const char* name);

    // Whether the chunk of text under name is kept; for tests.
    static bool Holds(const char* text, size_t length, const char* name);
    // The chunks kept, and their bytes (texts and compiled chunks); for tests.
    static size_t GetCount();
    static size_t GetBytes();
    // Drops every chunk; for tests.
    static void Clear();
};
