#pragma once

// Keeps loaded assets alive while it lives, up to a memory budget. The asset cache only
// remembers assets weakly (TAssetManager), so a picture that nobody holds for a moment (a
// door between two openings, an idea bubble between two customers) is gone and decoded
// again at its next use. While a retainer is set on the cache (TAssetManager::SetRetainer),
// the loaders hand it what they load by name, and it holds each until it is cleared or
// deleted: an activity's retainer lives as long as the activity runs, so what the activity
// loaded is decoded once and let go of at its end.
//
// The budget bounds what it holds beyond what its users hold anyway: once the assets it
// keeps add up to the budget (TAsset::GetMemoryBytes, counted when each is kept), it keeps
// no more, and later assets come and go as without a retainer. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_set>

class TAsset;

class TAssetRetainer
{
public:
    explicit TAssetRetainer(uint64_t budgetBytes) : mBudgetBytes(budgetBytes) {}
    TAssetRetainer(const TAssetRetainer&) = delete;
    TAssetRetainer& operator=(const TAssetRetainer&) = delete;

    // Holds asset from now on; true when it is held (also when it already was), false for
    // an empty asset or one that the budget has no room for.
    bool Keep(const std::shared_ptr<TAsset>& asset);
    bool IsKept(const std::shared_ptr<TAsset>& asset) const { return mKept.count(asset) != 0; }
    // Lets go of every asset it holds: an asset nobody else holds is freed now.
    void Clear();

    size_t GetCount() const { return mKept.size(); }
    // The memory of the assets held, as counted when each was kept.
    uint64_t GetBytes() const { return mBytes; }
    uint64_t GetBudgetBytes() const { return mBudgetBytes; }
    // Assets it had no room for since it was made or cleared.
    size_t GetRefusedCount() const { return mRefused; }

private:
    std::unordered_set<std::shared_ptr<TAsset>> mKept;
    uint64_t mBytes = 0;
    uint64_t mBudgetBytes;
    size_t mRefused = 0;
};
