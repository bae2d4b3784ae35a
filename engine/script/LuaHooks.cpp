/*
 * Routes the Lua library's file reads, panic text and output-readiness check to engine services.
 * The four file functions adapt TFile calls to the untyped handle the reader table passes around.
 * InstallLuaHooks registers them together with the panic writer and TStandardOutput's check, and
 * TScript::Init calls it for each state it sets up.
 */
#include "engine/script/LuaHooks.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/platform/TStandardOutput.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"

#include <cstdio>

namespace {

void* OpenEngineFile(const char* name, bool binary)
{
    return FileOpen(name, binary ? kFileReadBinary : kFileReadText);
}

size_t ReadEngineFile(void* file, char* buffer, size_t size)
{
    return FileRead(buffer, 1, size, static_cast<TFile*>(file));
}

bool EngineFileFailed(void* file)
{
    return FileError(static_cast<TFile*>(file)) != 0;
}

void CloseEngineFile(void* file)
{
    FileClose(static_cast<TFile*>(file));
}

void WritePanic(const char* text)
{
    TraceLog("%s", text);
    std::fprintf(stderr, "%s\n", text);
}

} // namespace

void InstallLuaHooks()
{
    // Static, so the table whose address is registered outlives this call.
    static const luaL_FileReader kEngineFiles{&OpenEngineFile, &ReadEngineFile, &EngineFileFailed,
                                              &CloseEngineFile};
    luaL_setfilereader(&kEngineFiles);
    lua_setpanicwriter(&WritePanic);
    lua_setoutputready(&TStandardOutput::TakesAPieceNow);
}
