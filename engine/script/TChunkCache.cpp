/*
 * Keeps compiled Lua chunks in one process-wide cache, keyed by chunk name and source text and
 * evicted least recently loaded first. Load looks the key up under the mutex and moves a hit to
 * the list front. On a miss, or when a kept chunk fails to load, it compiles the text, dumps it
 * and inserts it, then trims from the back until both limits hold. The list, the map and bytes
 * must change together.
 */
#include "engine/script/TChunkCache.h"

#include "engine/script/TScriptCode.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

struct TEntry
{
    std::string key;                          // the name, a NUL, the text
    std::shared_ptr<const std::string> chunk; // the compiled chunk
    size_t Bytes() const { return key.size() + chunk->size(); }
};

// Most recently loaded first; the map finds an entry by its key.
struct TChunks
{
    std::mutex mutex;
    std::list<TEntry> order;
    std::unordered_map<std::string, std::list<TEntry>::iterator> byKey;
    size_t bytes = 0;

    // The caller holds the mutex, and order must not be empty.
    void DropLeastRecent()
    {
        bytes -= order.back().Bytes();
        byKey.erase(order.back().key);
        order.pop_back();
    }
};

TChunks& Chunks()
{
    static TChunks chunks;
    return chunks;
}

std::string KeyOf(const char* text, size_t length, const char* name)
{
    // The NUL keeps the name apart from the text, so name "a" with text "bc" and name "ab" with
    // text "c" give different keys. A null name keys as an empty one.
    std::string key(name != nullptr ? name : "");
    key.push_back('\0');
    key.append(text, length);
    return key;
}

} // namespace

int TChunkCache::Load(lua_State* L, const char* text, size_t length, const char* name)
{
    std::string key = KeyOf(text, length, name);
    TChunks& chunks = Chunks();
    std::shared_ptr<const std::string> kept;
    {
        std::lock_guard<std::mutex> lock(chunks.mutex);
        const auto found = chunks.byKey.find(key);
        if (found != chunks.byKey.end()) {
            // splice moves the node without invalidating the iterator stored in byKey.
            chunks.order.splice(chunks.order.begin(), chunks.order, found->second);
            // Copying the shared_ptr keeps the chunk alive after unlocking, even if another thread
            // evicts it.
            kept = found->second->chunk;
        }
    }
    // A chunk this cache made itself loads; should it not (out of memory, say), the text
    // is compiled below as if it had never been kept.
    if (kept) {
        if (luaL_loadbuffer(L, kept->data(), kept->size(), name) == 0)
            return 0;
        lua_pop(L, 1);
    }
    const int status = luaL_loadbuffer(L, text, length, name);
    // A compile error returns here, so failing text is never stored. A kept entry whose chunk
    // failed to load is not stored again either.
    if (status != 0 || kept)
        return status;
    auto chunk = std::make_shared<const std::string>(DumpChunk(L));
    if (chunk->empty())
        return 0;
    TEntry entry{std::move(key), std::move(chunk)};
    // An entry larger than the whole budget is loaded but not kept, since keeping it would evict
    // everything, itself included.
    if (entry.Bytes() > kMostBytes)
        return 0;
    std::lock_guard<std::mutex> lock(chunks.mutex);
    if (chunks.byKey.count(entry.key) != 0)
        return 0; // another thread kept it meanwhile
    chunks.bytes += entry.Bytes();
    chunks.order.push_front(std::move(entry));
    chunks.byKey.emplace(chunks.order.front().key, chunks.order.begin());
    while (chunks.order.size() > kMostChunks || chunks.bytes > kMostBytes)
        chunks.DropLeastRecent();
    return 0;
}

bool TChunkCache::Holds(const char* text, size_t length, const char* name)
{
    const std::string key = KeyOf(text, length, name);
    std::lock_guard<std::mutex> lock(Chunks().mutex);
    return Chunks().byKey.count(key) != 0;
}

size_t TChunkCache::GetCount()
{
    std::lock_guard<std::mutex> lock(Chunks().mutex);
    return Chunks().order.size();
}

size_t TChunkCache::GetBytes()
{
    std::lock_guard<std::mutex> lock(Chunks().mutex);
    return Chunks().bytes;
}

void TChunkCache::Clear()
{
    TChunks& chunks = Chunks();
    std::lock_guard<std::mutex> lock(chunks.mutex);
    chunks.order.clear();
    chunks.byKey.clear();
    chunks.bytes = 0;
}
