#pragma once

// The asset maps of the activities being loaded and run, newest first; the newest is the
// current one. The loading window pushes a new map before it loads an activity and
// releases the oldest once the new activity runs, so the previous activity's assets stay
// alive while the next one loads. The music stack and the tutorial look sounds up in the
// current map. Main thread only.
//
// Each map comes with a retainer of the pictures its activity loads by name (an
// engine TAssetRetainer), set on the texture cache when the map is pushed: a picture that
// the activity shows now and then (a door opening and closing, an idea over a customer's
// head) is decoded once, from the loading screen to the activity's end, where the game
// object lets go of it (ReleaseRetained) as it pops the activity. The retainer holds what
// the activity drew at some moment, most of which it holds anyway; kRetainedBudgetBytes
// bounds what it may hold in all, beyond which pictures come and go as without it.

#include <cstdint>
#include <list>
#include <memory>

class TAssetMap;
class TAssetRetainer;

namespace YOLT::Core {

class AssetMapStack
{
public:
    // A day keeps 70 to 75 MB of picture surfaces (spa1 day 1, spa5 and spa10 day 4),
    // nearly all of them held by the level, its map or its sprites whatever happens: the
    // peak resident memory of those days grows by 1 to 3 MB.
    static constexpr uint64_t kRetainedBudgetBytes = 96ull * 1024 * 1024;

    AssetMapStack();
    ~AssetMapStack();
    AssetMapStack(const AssetMapStack&) = delete;
    AssetMapStack& operator=(const AssetMapStack&) = delete;

    // A new empty map, now the current one, and a new retainer for its pictures, now the
    // texture cache's; the stack owns both.
    TAssetMap& PushNew();
    // The newest map, or null when there is none.
    TAssetMap* GetCurrent() const;
    // The retainer of the newest map, or null when there is none or it was released.
    const TAssetRetainer* GetRetainer() const;
    // Lets go of the pictures every map's retainer holds and stops retaining until the
    // next PushNew (an activity ended); the maps themselves stay.
    void ReleaseRetained();
    // Clears and deletes the oldest map when two or more are held; a single map stays.
    void ReleaseOldest();
    // Clears and deletes map when the stack holds it (a load given up); others stay.
    void Release(const TAssetMap& map);
    // Clears and deletes every map.
    void Clear();
    size_t GetCount() const { return mMaps.size(); }

private:
    struct HeldMap
    {
        std::unique_ptr<TAssetMap> map;
        std::shared_ptr<TAssetRetainer> retainer; // the texture cache holds it weakly
    };

    // Clears the map and lets go of what its retainer holds.
    static void Empty(HeldMap& held);

    std::list<HeldMap> mMaps; // newest first
};

} // namespace YOLT::Core
