/*
 * Tests the asset class-id casts and the asset manager's name table. Each fake class identifies
 * itself by the address of a function-local static, and its IsKindOf checks its own id before
 * deferring to its base, so a cast succeeds for the object's class and each of its ancestors. The
 * manager maps string keys to weak references and never keeps an asset alive. Its release, restore
 * and visiting walks go in key order, skip dead entries and reach an asset once however many keys
 * name it.
 */
#include "engine/foundation/assets/TAsset.h"

#include "engine/foundation/assets/TAssetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TFakeTexture : public TAsset
{
public:
    // When calls is given, each Release and Restore appends "name:release" or "name:restore" to
    // it, so a test can check the order of callbacks; without it the fake records nothing.
    explicit TFakeTexture(std::vector<std::string>* calls = nullptr, std::string name = "")
        : mCalls(calls), mName(std::move(name))
    {
    }
    // The address of the static is the id, which makes it distinct per class with no registry; the
    // stored value does not matter.
    static TClassId ClassId()
    {
        static const char id = 0;
        return &id;
    }
    const char* GetClassName() const override { return "TFakeTexture"; }
    // Matching either its own id or an ancestor's is what lets a cast go up the tree but not
    // sideways or down.
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }
    void Release() override { Record("release"); }
    void Restore() override { Record("restore"); }

private:
    void Record(const char* what)
    {
        if (mCalls != nullptr)
            mCalls->push_back(mName + ":" + what);
    }
    std::vector<std::string>* mCalls;
    std::string mName;
};

// Derives from the texture fake, so a cast to the base succeeds while a cast from a plain texture
// to this class fails.
class TFakeAnimation final : public TFakeTexture
{
public:
    static TClassId ClassId()
    {
        static const char id = 0;
        return &id;
    }
    bool IsKindOf(TClassId id) const override
    {
        return id == ClassId() || TFakeTexture::IsKindOf(id);
    }
};

class TFakeSound final : public TAsset
{
public:
    static TClassId ClassId()
    {
        static const char id = 0;
        return &id;
    }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TAsset::IsKindOf(id); }
};

TEST(TAssetTest, CastsFollowTheClassTree)
{
    std::shared_ptr<TAsset> animation = std::make_shared<TFakeAnimation>();
    EXPECT_EQ(AssetCast<TFakeAnimation>(animation).get(), animation.get());
    EXPECT_EQ(AssetCast<TFakeTexture>(animation).get(), animation.get());
    EXPECT_EQ(AssetCast<TAsset>(animation).get(), animation.get());
    // A sibling class fails the kind check, and the cast yields null.
    EXPECT_EQ(AssetCast<TFakeSound>(animation), nullptr);
    std::shared_ptr<TAsset> texture = std::make_shared<TFakeTexture>();
    EXPECT_EQ(AssetCast<TFakeAnimation>(texture), nullptr);
    EXPECT_EQ(AssetCastRaw<TFakeTexture>(nullptr), nullptr);
    EXPECT_STREQ(texture->GetClassName(), "TFakeTexture");
}

TEST(TAssetTest, AnAssetNotOwnedBySharedPointersCastsToEmpty)
{
    // No shared pointer owns an object on the stack, so the raw cast has no ownership to share and
    // returns empty.
    TFakeTexture onStack;
    EXPECT_EQ(AssetCastRaw<TFakeTexture>(&onStack), nullptr);
}

TEST(TAssetTest, RawCastSharesOwnership)
{
    auto texture = std::make_shared<TFakeTexture>();
    std::shared_ptr<TFakeTexture> again = AssetCastRaw<TFakeTexture>(texture.get());
    // The result shares the original's reference count instead of starting a second one.
    EXPECT_EQ(texture.use_count(), 2);
}

TEST(TAssetManagerTest, HoldsWeakReferencesOnly)
{
    TAssetManager manager;
    auto texture = std::make_shared<TFakeTexture>();
    manager.Add("ui/button:a:tex", texture);
    EXPECT_EQ(manager.Find("ui/button:a:tex"), texture);
    // Add stored only a weak reference, so the count is unchanged.
    EXPECT_EQ(texture.use_count(), 1);
    texture.reset();
    EXPECT_EQ(manager.Find("ui/button:a:tex"), nullptr);
    EXPECT_EQ(manager.Find("never:tex"), nullptr);
    EXPECT_EQ(manager.GetEntryCount(), 2u) << "misses leave empty entries";
    // ReleaseAll empties the table, dead entries included.
    manager.ReleaseAll();
    EXPECT_EQ(manager.GetEntryCount(), 0u);
}

TEST(TAssetManagerTest, AddReplacesAndRemoveErases)
{
    TAssetManager manager;
    auto first = std::make_shared<TFakeTexture>();
    auto second = std::make_shared<TFakeSound>();
    manager.Add("k", first);
    manager.Add("k", second);
    EXPECT_EQ(manager.Find("k"), second);
    manager.Remove("k");
    EXPECT_EQ(manager.GetEntryCount(), 0u);
    // Removing a key that is already gone is a no-op.
    manager.Remove("k");
}

TEST(TAssetManagerTest, ReleaseComesBeforeRestoreInKeyOrderOnceAnAsset)
{
    std::vector<std::string> calls;
    TAssetManager manager;
    auto b = std::make_shared<TFakeTexture>(&calls, "b");
    auto a = std::make_shared<TFakeTexture>(&calls, "a");
    auto gone = std::make_shared<TFakeTexture>(&calls, "gone");
    manager.Add("b", b);
    manager.Add("a", a);
    manager.Add("c", gone);
    manager.Add("d", b); // a second name of one asset
    manager.Add("0", b); // a first one, which puts b first
    // Only the asset under "c" dies, so the walks below skip it.
    gone.reset();
    manager.ReleaseAll();
    manager.RestoreAll();
    // In key order, "0" names b first, then comes "a"; "b" and "d" repeat b and "c" is dead, so
    // each live asset is released once, and every release comes before any restore.
    std::vector<std::string> expected = {"b:release", "a:release", "b:restore", "a:restore"};
    EXPECT_EQ(calls, expected);
    int visited = 0;
    manager.ForEachLive([&visited](TAsset&) { ++visited; });
    EXPECT_EQ(visited, 2);
}

} // namespace
