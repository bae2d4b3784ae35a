#include "engine/foundation/assets/TAssetRetainer.h"

#include "engine/foundation/assets/TAsset.h"

bool TAssetRetainer::Keep(const std::shared_ptr<TAsset>& asset)
{
    if (!asset)
        return false;
    if (IsKept(asset))
        return true;
    const uint64_t bytes = asset->GetMemoryBytes();
    if (bytes > mBudgetBytes - mBytes) {
        ++mRefused;
        return false;
    }
    mKept.insert(asset);
    mBytes += bytes;
    return true;
}

void TAssetRetainer::Clear()
{
    // Moved out first: an asset freed here may reach the cache, which may ask this
    // retainer about it.
    std::unordered_set<std::shared_ptr<TAsset>> kept;
    kept.swap(mKept);
    mBytes = 0;
    mRefused = 0;
    kept.clear();
}
