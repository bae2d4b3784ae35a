/*
 * Suspends the cache's retainer for this object's lifetime and sets it back afterwards only if no
 * other retainer was set meanwhile.
 */
#include "engine/foundation/assets/TAssetRetainerPause.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetRetainer.h"

TAssetRetainerPause::TAssetRetainerPause(TAssetManager& cache)
    : mCache(cache), mRetainer(cache.GetRetainer())
{
    mCache.SetRetainer(nullptr);
}

TAssetRetainerPause::~TAssetRetainerPause()
{
    if (mCache.GetRetainer() == nullptr)
        mCache.SetRetainer(mRetainer.lock());
}
