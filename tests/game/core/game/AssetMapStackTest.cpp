#include "game/core/game/AssetMapStack.h"

#include "engine/foundation/assets/TAsset.h"
#include "engine/foundation/assets/TAssetMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using YOLT::Core::AssetMapStack;

class TProbeAsset final : public TAsset
{
public:
    const char* GetClassName() const override { return "TProbeAsset"; }
};

TEST(AssetMapStackTest, TheNewestMapIsCurrentAndTheOldestGoesFirst)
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

} // namespace
