/*
 * Tests how a byte-budgeted retainer keeps shared assets alive and how the asset manager hands
 * assets to it. The retainer holds strong references to the assets it accepts until Clear, and
 * refuses any asset that would push its byte total past the budget. The manager holds its retainer
 * only weakly, so the manager's Keep fails once the retainer is destroyed or unset. A pause is a
 * scoped guard that hides the retainer from the manager while it lives. When it ends it sets the
 * retainer again, unless the retainer was replaced or destroyed in the meantime.
 */
#include "engine/foundation/assets/TAssetRetainer.h"

#include "engine/foundation/assets/TAsset.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetRetainerPause.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The reported memory size is fixed at construction, so each case chooses exactly how many bytes
// the retainer counts.
class TSizedAsset final : public TAsset
{
public:
    explicit TSizedAsset(uint64_t bytes) : mBytes(bytes) {}
    uint64_t GetMemoryBytes() const override { return mBytes; }

private:
    uint64_t mBytes;
};

// Assets offered one after another to a retainer of 100 bytes: what it keeps, and what it
// holds then.
TEST(TAssetRetainerTest, KeepsAssetsUpToItsBudgetUntilCleared)
{
    // One offer: the asset's size, whether Keep accepts it, and the retainer's byte total after
    // the offer.
    struct TCase
    {
        uint64_t bytes;
        bool kept;
        uint64_t heldBytes;
    };
    // Traced against the budget of 100: 40 gives 40, and 50 gives 90. 20 would make 110, so it is
    // refused. 10 reaches exactly 100 and is kept, so the budget is inclusive. 0 fits even when
    // full, and 1 would make 101, so it is refused.
    const TCase cases[] = {
        {40, true, 40},  {50, true, 90}, {20, false, 90},
        {10, true, 100}, {0, true, 100}, {1, false, 100},
    };
    TAssetRetainer retainer(100);
    // Weak pointers only, so the test never keeps an asset alive itself; expiry afterwards shows
    // which assets the retainer owns.
    std::vector<std::weak_ptr<TAsset>> offered;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        // This shared pointer dies at the end of each iteration, which leaves the retainer as the
        // only possible owner.
        auto asset = std::make_shared<TSizedAsset>(c.bytes);
        offered.push_back(asset);
        EXPECT_EQ(retainer.Keep(asset), c.kept);
        EXPECT_EQ(retainer.IsKept(asset), c.kept);
        EXPECT_EQ(retainer.GetBytes(), c.heldBytes);
        if (c.kept) {
            // Keeping an already kept asset again returns true without adding its bytes a second
            // time.
            EXPECT_TRUE(retainer.Keep(asset)) << "kept once";
            EXPECT_EQ(retainer.GetBytes(), c.heldBytes);
        }
    }
    // A null asset is refused, but it is not counted as a refusal: only the 20-byte and 1-byte
    // offers make up the count of 2.
    EXPECT_FALSE(retainer.Keep(nullptr));
    // Four kept: the 40, 50, 10 and 0 byte assets.
    EXPECT_EQ(retainer.GetCount(), 4u);
    EXPECT_EQ(retainer.GetRefusedCount(), 2u);
    for (size_t i = 0; i < offered.size(); ++i)
        EXPECT_EQ(offered[i].expired(), !cases[i].kept) << "asset " << i;

    // Clear drops every strong reference and resets all three counters, refusals included.
    retainer.Clear();
    for (const std::weak_ptr<TAsset>& asset : offered)
        EXPECT_TRUE(asset.expired());
    EXPECT_EQ(retainer.GetCount(), 0u);
    EXPECT_EQ(retainer.GetBytes(), 0u);
    EXPECT_EQ(retainer.GetRefusedCount(), 0u);
}

TEST(TAssetRetainerTest, TheCacheHandsAssetsToItsRetainerOnlyWhileItLives)
{
    TAssetManager cache;
    auto first = std::make_shared<TSizedAsset>(10);
    // Without a retainer the manager's Keep only reports false.
    EXPECT_FALSE(cache.Keep(first)) << "no retainer yet";
    auto retainer = std::make_shared<TAssetRetainer>(100);
    cache.SetRetainer(retainer);
    EXPECT_EQ(cache.GetRetainer(), retainer);
    EXPECT_TRUE(cache.Keep(first));
    EXPECT_TRUE(retainer->IsKept(first));
    EXPECT_EQ(retainer.use_count(), 1) << "the cache holds its retainer weakly";

    std::weak_ptr<TAsset> watched = first;
    // The retainer now holds the last strong reference to the asset.
    first.reset();
    EXPECT_FALSE(watched.expired());
    // Destroying the retainer releases its assets, and the manager's weak reference now yields
    // null.
    retainer.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(cache.GetRetainer(), nullptr);
    EXPECT_FALSE(cache.Keep(std::make_shared<TSizedAsset>(10)));

    auto replaced = std::make_shared<TAssetRetainer>(100);
    cache.SetRetainer(replaced);
    // Setting null unsets the retainer, so the asset offered next never reaches the replaced one.
    cache.SetRetainer(nullptr);
    EXPECT_FALSE(cache.Keep(std::make_shared<TSizedAsset>(10)));
    EXPECT_EQ(replaced->GetCount(), 0u);
}

// A pause hands nothing to the retainer while it lives (nested ones too), then sets the
// retainer again; one set during the pause stays, and one deleted during it stays gone.
TEST(TAssetRetainerTest, APauseKeepsNothingAndSetsTheRetainerAgainAtItsEnd)
{
    TAssetManager cache;
    auto retainer = std::make_shared<TAssetRetainer>(100);
    cache.SetRetainer(retainer);
    {
        const TAssetRetainerPause pause(cache);
        EXPECT_EQ(cache.GetRetainer(), nullptr);
        EXPECT_FALSE(cache.Keep(std::make_shared<TSizedAsset>(10)));
        {
            const TAssetRetainerPause nested(cache);
            EXPECT_FALSE(cache.Keep(std::make_shared<TSizedAsset>(10)));
        }
        EXPECT_EQ(cache.GetRetainer(), nullptr) << "the outer pause still runs";
        EXPECT_EQ(retainer.use_count(), 1) << "held weakly during the pause";
    }
    EXPECT_EQ(cache.GetRetainer(), retainer);
    // Offers refused during the pause were not queued for later.
    EXPECT_EQ(retainer->GetCount(), 0u);
    EXPECT_TRUE(cache.Keep(std::make_shared<TSizedAsset>(10)));

    auto next = std::make_shared<TAssetRetainer>(100);
    {
        const TAssetRetainerPause pause(cache);
        // A retainer set while paused is kept when the pause ends, instead of being overwritten by
        // the one the pause saw at its start.
        cache.SetRetainer(next);
    }
    EXPECT_EQ(cache.GetRetainer(), next) << "set during the pause";

    {
        const TAssetRetainerPause pause(cache);
        // The pause does not keep its saved retainer alive, so destroying it here leaves nothing
        // to set again.
        next.reset();
    }
    EXPECT_EQ(cache.GetRetainer(), nullptr) << "deleted during the pause";
}

} // namespace
