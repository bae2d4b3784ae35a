/*
 * Keeps the activities' asset maps in a list, newest at the front, each paired with a picture
 * retainer. PushNew installs a new pair and makes its retainer the texture cache's. Later calls
 * drop retainers, maps or both.
 */
#include "game/core/game/AssetMapStack.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/assets/TAssetRetainer.h"
#include "engine/graphics/TTexture.h"

namespace YOLT::Core {

AssetMapStack::AssetMapStack() = default;

AssetMapStack::~AssetMapStack()
{
    Clear();
}

TAssetMap& AssetMapStack::PushNew()
{
    HeldMap held{std::make_unique<TAssetMap>(),
                 std::make_shared<TAssetRetainer>(kRetainedBudgetBytes)};
    // The cache is pointed at the new retainer before the map becomes current, so pictures loaded
    // for the new map are retained from the start.
    TTexture::GetCache().SetRetainer(held.retainer);
    mMaps.push_front(std::move(held));
    return *mMaps.front().map;
}

TAssetMap* AssetMapStack::GetCurrent() const
{
    return mMaps.empty() ? nullptr : mMaps.front().map.get();
}

const TAssetRetainer* AssetMapStack::GetRetainer() const
{
    return mMaps.empty() ? nullptr : mMaps.front().retainer.get();
}

void AssetMapStack::ReleaseRetained()
{
    // Resets every retainer, not only the newest, so GetRetainer answers null until the next
    // PushNew.
    for (HeldMap& held : mMaps)
        held.retainer.reset();
}

void AssetMapStack::Empty(HeldMap& held)
{
    held.map->Clear();
    held.retainer.reset();
}

void AssetMapStack::ReleaseOldest()
{
    // With one map or none, nothing is released: the current map always survives.
    if (mMaps.size() < 2)
        return;
    Empty(mMaps.back());
    mMaps.pop_back();
}

void AssetMapStack::Release(const TAssetMap& map)
{
    // A map the stack does not hold is ignored.
    for (auto held = mMaps.begin(); held != mMaps.end(); ++held) {
        if (held->map.get() == &map) {
            Empty(*held);
            mMaps.erase(held);
            return;
        }
    }
}

void AssetMapStack::Clear()
{
    // Oldest first, ending with the current map.
    while (!mMaps.empty()) {
        Empty(mMaps.back());
        mMaps.pop_back();
    }
}

} // namespace YOLT::Core
