/*
 * Caches assets by key through weak references only, so the cache never keeps an asset alive.
 * ReleaseAll and RestoreAll reach each live asset once, even when several keys name it, and Keep
 * asks an optional retainer, which is also held weakly.
 */
#include "engine/foundation/assets/TAssetManager.h"

#include "engine/foundation/assets/TAsset.h"
#include "engine/foundation/assets/TAssetRetainer.h"

#include <unordered_set>

std::shared_ptr<TAsset> TAssetManager::Find(const TString& key)
{
    // operator[] adds an empty entry for an unknown key, which yields an empty pointer; ReleaseAll
    // later drops such entries.
    return mAssets[key].lock();
}

void TAssetManager::Add(const TString& key, const std::shared_ptr<TAsset>& asset)
{
    mAssets[key] = asset;
}

void TAssetManager::Remove(const TString& key)
{
    mAssets.erase(key);
}

void TAssetManager::ReleaseAll()
{
    std::unordered_set<const TAsset*> released;
    for (auto it = mAssets.begin(); it != mAssets.end();) {
        std::shared_ptr<TAsset> asset = it->second.lock();
        // Entries whose asset has died are pruned here.
        if (!asset) {
            it = mAssets.erase(it);
            continue;
        }
        // An asset stored under two keys is released only once.
        if (released.insert(asset.get()).second)
            asset->Release();
        ++it;
    }
}

void TAssetManager::RestoreAll()
{
    ForEachLive([](TAsset& asset) { asset.Restore(); });
}

void TAssetManager::ForEachLive(const std::function<void(TAsset&)>& visit) const
{
    std::unordered_set<const TAsset*> visited;
    for (const auto& [key, weak] : mAssets) {
        std::shared_ptr<TAsset> asset = weak.lock();
        if (asset && visited.insert(asset.get()).second)
            visit(*asset);
    }
}

void TAssetManager::SetRetainer(const std::shared_ptr<TAssetRetainer>& retainer)
{
    mRetainer = retainer;
}

bool TAssetManager::Keep(const std::shared_ptr<TAsset>& asset)
{
    // With no retainer set, or one already gone, nothing is kept.
    const std::shared_ptr<TAssetRetainer> retainer = mRetainer.lock();
    return retainer != nullptr && retainer->Keep(asset);
}
