#pragma once

#include "engine/foundation/core/TString.h"

#include <functional>
#include <map>
#include <memory>

class TAsset;
class TAssetRetainer;

// The process-wide asset cache: cache key -> weak reference. Each kind of asset asks it
// for a live object before loading (the keys are the loaders' business: "name:a:tex",
// "%s;%d;%d" for sounds, and so on). Entries never keep an asset alive; a retainer set on
// the cache does (SetRetainer): the loaders of assets loaded by name hand it what they
// load or find (Keep). One instance, owned by the platform facade. Main thread only.
class TAssetManager
{
public:
    virtual ~TAssetManager() = default;

    // The live asset under key, or empty. A miss leaves an empty entry behind, which the
    // next ReleaseAll removes.
    std::shared_ptr<TAsset> Find(const TString& key);

    // Remembers asset under key, replacing any earlier entry.
    void Add(const TString& key, const std::shared_ptr<TAsset>& asset);

    void Remove(const TString& key);

    // Before a display reset: erases entries whose asset is gone and tells every live
    // asset, in key order, to release its device data. An asset under several keys (a
    // texture got by two names of one file) is told once, as it is visited once below.
    void ReleaseAll();

    // After the display came back: every live asset, in key order, restores its data.
    void RestoreAll();

    // Calls visit once with every live asset, in the order of its first key. visit must
    // not add or remove entries.
    void ForEachLive(const std::function<void(TAsset&)>& visit) const;

    // From now on Keep hands assets to retainer, until another is set or it is deleted (the
    // cache holds it weakly, so deleting it is enough to stop). Null: none.
    void SetRetainer(const std::shared_ptr<TAssetRetainer>& retainer);
    // The retainer set and alive, or null.
    std::shared_ptr<TAssetRetainer> GetRetainer() const { return mRetainer.lock(); }
    // A loader's asset, loaded by name or found under its key, goes to the retainer when
    // one is set; false when none holds it.
    bool Keep(const std::shared_ptr<TAsset>& asset);

    // Entries held, dead ones included (for tests and statistics).
    size_t GetEntryCount() const { return mAssets.size(); }

private:
    std::map<TString, std::weak_ptr<TAsset>> mAssets;
    std::weak_ptr<TAssetRetainer> mRetainer;
};
