/*
 * Compiles a script file into a precompiled chunk inside a throwaway interpreter state and keeps
 * the bytes as a TScriptCode asset. GetScriptCode first looks in the cache. On a miss it installs
 * the hooks and opens a state, then Compile sets "LUA_PATH", loads the file and dumps the loaded
 * function through DumpChunk and AppendPiece. The state is closed before a successful result is
 * added to the cache. RegisterScriptCodeLoader sends the asset maps' "lua" loads down this same
 * path.
 */
#include "engine/script/TScriptCode.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/script/LuaHooks.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"

#include <new>
#include <string>

const TString gScriptSearchPath("assets/?;?;../?;../../?");

namespace {

// Collects the pieces of a dumped chunk; 1 (the dump stops) when memory runs out.
int AppendPiece(lua_State*, const void* piece, size_t size, void* ud)
{
    try {
        // Catching bad_alloc keeps the exception from crossing the dumper, and the nonzero return
        // stops the dump.
        static_cast<std::string*>(ud)->append(static_cast<const char*>(piece), size);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}

std::shared_ptr<TScriptCode> Compile(lua_State* L, const TString& path, const TString& searchPath,
                                     TString* error)
{
    // An empty searchPath falls back to this shorter default rather than to gScriptSearchPath.
    const TString pattern = searchPath.Length() > 0 ? searchPath : TString("assets/?;../?;?");
    lua_pushlstring(L, pattern.CStr(), static_cast<size_t>(pattern.Length()));
    TScriptGate::SetGlobal(L, "LUA_PATH");
    // Emptying the stack makes the function that luaL_loadfile pushes the top value, which
    // DumpChunk reads.
    lua_settop(L, 0);
    if (luaL_loadfile(L, path.CStr()) != 0) {
        if (error != nullptr) {
            const char* message = lua_tostring(L, -1);
            *error = message != nullptr ? TString(message) : TString();
        }
        return nullptr;
    }
    const std::string bytes = DumpChunk(L);
    // Empty bytes means lua_dump refused the function, so no empty asset is ever built.
    if (bytes.empty()) {
        if (error != nullptr)
            *error = TString::Printf("cannot compile %s", path.CStr());
        return nullptr;
    }
    return std::make_shared<TScriptCode>(bytes.data(), bytes.size());
}

} // namespace

std::string DumpChunk(lua_State* L)
{
    std::string bytes;
    if (lua_dump(L, AppendPiece, &bytes) == 0)
        bytes.clear();
    return bytes;
}

TAsset::TClassId TScriptCode::ClassId()
{
    // The address of this static is the class's unique id; its value is never read.
    static const char id = 0;
    return &id;
}

TScriptCode::TScriptCode(const char* bytes, size_t length) : mCode(bytes, length) {}

std::shared_ptr<TScriptCode> GetScriptCode(TAssetManager* cache, const TString& path,
                                           const TString& searchPath, TString* error)
{
    if (path.Length() == 0)
        return nullptr;
    if (cache != nullptr) {
        if (auto cached = AssetCast<TScriptCode>(cache->Find(path)))
            return cached;
    }
    // The hooks are installed before the state is opened, and the state is closed after compiling
    // whether or not that succeeded, since only the bytes outlive it.
    InstallLuaHooks();
    lua_State* L = lua_open();
    if (L == nullptr)
        return nullptr;
    std::shared_ptr<TScriptCode> code = Compile(L, path, searchPath, error);
    lua_close(L);
    // Failures are not cached, so a later call for the same path compiles again.
    if (code && cache != nullptr)
        cache->Add(path, code);
    return code;
}

void RegisterScriptCodeLoader(TAssetManager* cache)
{
    TAssetMap::RegisterLoader("lua", [cache](const TString& path) -> std::shared_ptr<TAsset> {
        // Passing a null error means the loader's message is dropped and only the empty result
        // remains.
        return GetScriptCode(cache, path, gScriptSearchPath, nullptr);
    });
}
