#pragma once

// A check that a customer's visit moves on: each update she is observed (her state, her
// position, her hearts and her patience); when none of them has changed for kStallUpdates
// updates (30 seconds of play at 8 ms an update), one log line names her, her state and
// where she stands, and the watch starts counting again. Debug builds run it for every
// customer (Customer::Update); it changes nothing in the game. Main thread only.

#include "engine/foundation/math/TVec3.h"

#include <cstdint>

namespace YOLT::Velmora {

class CustomerProgressWatch
{
public:
    static constexpr int32_t kStallUpdates = 3750;
    // Customer class and address, state, position, updates.
    static constexpr const char* kStuckLog =
        "WARNING: spa: customer %s %p has not moved on in %s at (%.1f, %.1f) for %d updates";

    struct Snapshot
    {
        const void* state = nullptr;
        TVec3 position;
        int32_t hearts = 0;
        float patience = 0.0f;

        bool operator==(const Snapshot& other) const = default;
    };

    // True when this update's observation ends a stall (the log line was written).
    bool Observe(const Snapshot& snapshot, const char* customerName, const void* customer,
                 const char* stateName);
    int32_t GetStalledUpdates() const { return mStalledUpdates; }

private:
    Snapshot mLast;
    bool mObserved = false;
    int32_t mStalledUpdates = 0;
};

} // namespace YOLT::Velmora
