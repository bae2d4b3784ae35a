#include "game/core/game/AssetMapStack.h"

#include "engine/foundation/assets/TAsset.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/assets/TAssetRetainer.h"
#include "engine/graphics/TTexture.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using YOLT::Core::AssetMapStack;

class TProbeAsset final : public TAsset
{
public:
    const char* GetClassName() const override { return "TProbeAsset"; }
};

// Pushing a map sets its retainer on the texture cache, which is process-wide state.
using AssetMapStackTest = EngineStateTest;

TEST_F(AssetMapStackTest, TheNewestMapIsCurrentAndTheOldestGoesFirst)
{
    AssetMapStack maps;
    EXPECT_EQ(maps.GetCurrent(), nullptr);
    maps.ReleaseOldest();
    auto first = std::make_shared<TProbeAsset>();
    maps.PushNew().AddAsset("first", first);
    maps.ReleaseOldest();
    ASSERT_EQ(maps.GetCount(), 1u) << "a single map stays";
    EXPECT_EQ(first.use_count(), 2);

    TAssetMap& second = maps.PushNew();
    EXPECT_EQ(maps.GetCurrent(), &second);
    maps.ReleaseOldest();
    EXPECT_EQ(maps.GetCount(), 1u);
    EXPECT_EQ(maps.GetCurrent(), &second);
    EXPECT_EQ(first.use_count(), 1) << "the oldest map let its assets go";

    auto third = std::make_shared<TProbeAsset>();
    maps.PushNew().AddAsset("third", third);
    maps.Clear();
    EXPECT_EQ(maps.GetCount(), 0u);
    EXPECT_EQ(third.use_count(), 1);
}

// What the texture cache hands its retainer stays while the map's activity runs: until
// the activity ends (ReleaseRetained) or the map goes, whichever comes first.
TEST_F(AssetMapStackTest, EachMapsRetainerKeepsWhatItsActivityLoadedUntilTheActivityEnds)
{
    TAssetManager& cache = TTexture::GetCache();
    const auto keep = [&cache] {
        auto asset = std::make_shared<TProbeAsset>();
        EXPECT_TRUE(cache.Keep(asset));
        return std::weak_ptr<TAsset>(asset);
    };
    AssetMapStack maps;
    EXPECT_EQ(maps.GetRetainer(), nullptr);
    maps.PushNew();
    ASSERT_NE(maps.GetRetainer(), nullptr);
    EXPECT_EQ(cache.GetRetainer().get(), maps.GetRetainer());
    EXPECT_EQ(maps.GetRetainer()->GetBudgetBytes(), AssetMapStack::kRetainedBudgetBytes);
    const std::weak_ptr<TAsset> first = keep();
    EXPECT_FALSE(first.expired());

    // The next activity loads into its own map and retainer; the first keeps its own.
    maps.PushNew();
    const std::weak_ptr<TAsset> second = keep();
    EXPECT_FALSE(first.expired());
    maps.ReleaseOldest();
    EXPECT_TRUE(first.expired());

    // The activity ends: its pictures go, its map stays, and nothing is kept until the
    // next map.
    EXPECT_FALSE(second.expired());
    maps.ReleaseRetained();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(maps.GetCount(), 1u);
    EXPECT_EQ(maps.GetRetainer(), nullptr);
    EXPECT_FALSE(cache.Keep(std::make_shared<TProbeAsset>()));

    // A load given up, and the game's end, let go of theirs.
    TAssetMap& given = maps.PushNew();
    const std::weak_ptr<TAsset> third = keep();
    maps.Release(given);
    EXPECT_TRUE(third.expired());
    maps.PushNew();
    const std::weak_ptr<TAsset> fourth = keep();
    maps.Clear();
    EXPECT_TRUE(fourth.expired());
}

} // namespace
