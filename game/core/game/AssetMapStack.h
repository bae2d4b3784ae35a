#pragma once

// The asset maps of the activities being loaded and run, newest first; the newest is the
// current one. The loading window pushes a new map before it loads an activity and
// releases the oldest once the new activity runs, so the previous activity's assets stay
// alive while the next one loads. The music stack and the tutorial look sounds up in the
// current map. Main thread only.

#include <list>
#include <memory>

class TAssetMap;

namespace YOLT::Core {

class AssetMapStack
{
public:
    AssetMapStack();
    ~AssetMapStack();
    AssetMapStack(const AssetMapStack&) = delete;
    AssetMapStack& operator=(const AssetMapStack&) = delete;

    // A new empty map, now the current one; the stack owns it.
    TAssetMap& PushNew();
    // The newest map, or null when there is none.
    TAssetMap* GetCurrent() const;
    // Clears and deletes the oldest map when two or more are held; a single map stays.
    void ReleaseOldest();
    // Clears and deletes map when the stack holds it (a load given up); others stay.
    void Release(const TAssetMap& map);
    // Clears and deletes every map.
    void Clear();
    size_t GetCount() const { return mMaps.size(); }

private:
    std::list<std::unique_ptr<TAssetMap>> mMaps; // newest first
};

} // namespace YOLT::Core
