#include "game/core/game/AssetMapStack.h"

#include "engine/foundation/assets/TAssetMap.h"

namespace YOLT::Core {

AssetMapStack::AssetMapStack() = default;

AssetMapStack::~AssetMapStack()
{
    Clear();
}

TAssetMap& AssetMapStack::PushNew()
{
    mMaps.push_front(std::make_unique<TAssetMap>());
    return *mMaps.front();
}

TAssetMap* AssetMapStack::GetCurrent() const
{
    return mMaps.empty() ? nullptr : mMaps.front().get();
}

void AssetMapStack::ReleaseOldest()
{
    if (mMaps.size() < 2)
        return;
    mMaps.back()->Clear();
    mMaps.pop_back();
}

void AssetMapStack::Release(const TAssetMap& map)
{
    for (auto held = mMaps.begin(); held != mMaps.end(); ++held) {
        if (held->get() == &map) {
            (*held)->Clear();
            mMaps.erase(held);
            return;
        }
    }
}

void AssetMapStack::Clear()
{
    while (!mMaps.empty()) {
        mMaps.back()->Clear();
        mMaps.pop_back();
    }
}

} // namespace YOLT::Core
