/*
 * Loads an embedded source through the shared chunk cache and runs it through TScriptGate.
 */
#include "engine/script/TEmbeddedScript.h"

#include "engine/script/TChunkCache.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaAux.h"

int TEmbeddedScript::Load(lua_State* L) const
{
    return TChunkCache::Load(L, mText, mLength, mChunkName);
}

int TEmbeddedScript::Run(lua_State* L) const
{
    return TScriptGate::DoChunk(L, Load(L));
}
