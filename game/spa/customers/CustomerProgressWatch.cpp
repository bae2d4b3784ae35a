/*
 * Counts the updates in which a customer's snapshot stays the same, and logs once every
 * kStallUpdates of them.
 */
#include "game/spa/customers/CustomerProgressWatch.h"

#include "engine/foundation/core/DebugLog.h"

namespace YOLT::Velmora {

bool CustomerProgressWatch::Observe(const Snapshot& snapshot, const char* customerName,
                                    const void* customer, const char* stateName)
{
    // The first observation, or any change, stores the snapshot and restarts the count.
    if (!mObserved || !(snapshot == mLast)) {
        mLast = snapshot;
        mObserved = true;
        mStalledUpdates = 0;
        return false;
    }
    if (++mStalledUpdates < kStallUpdates)
        return false;
    TraceLog(kStuckLog, customerName, customer, stateName, static_cast<double>(snapshot.position.x),
             static_cast<double>(snapshot.position.y), mStalledUpdates);
    // Restarting here means a customer stuck for good is logged again every 3750 updates.
    mStalledUpdates = 0;
    return true;
}

} // namespace YOLT::Velmora
