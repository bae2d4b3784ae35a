#pragma once

// While it lives, the cache hands nothing to a retainer (TAssetManager::Keep answers false):
// for assets that are used once on the way to something else, such as the pictures a
// composition is made of, which a retainer would otherwise keep decoded until its
// activity ends. At its end the retainer set before is set again, unless another was set
// meanwhile. Main thread only; pauses may nest.

#include <memory>

class TAssetManager;
class TAssetRetainer;

class TAssetRetainerPause
{
public:
    explicit TAssetRetainerPause(TAssetManager& cache);
    ~TAssetRetainerPause();
    TAssetRetainerPause(const TAssetRetainerPause&) = delete;
    TAssetRetainerPause& operator=(const TAssetRetainerPause&) = delete;

private:
    TAssetManager& mCache;
    // Held weakly, as the cache holds it: a retainer deleted during the pause stays gone.
    std::weak_ptr<TAssetRetainer> mRetainer;
};
