#pragma once

// The telegrams a worker answers (Worker.h says what each state does with them). The
// stations send most of them; the worker sends 1, 8 and 9 to herself while she walks.

#include "game/core/ai/MessageNumber.h"

#include <cstdint>

namespace YOLT::Velmora {

enum class WorkerMessage : int32_t
{
    Called = 0,             // a station calls her (sender: the station)
    DestinationReached = 1, // extra: the destination's id (a station, or 0)
    StartWorking = 2,       // from the station she stands at
    WorkDone = 4,           // from the station she worked at
    Released = 5,           // the station lets her go
    NotNeeded = 6,          // the station she waits at needs her no more
    WaitForStation = 7,     // the station is not ready yet
    NextPathPoint = 8,      // extra: the point
    PathStarted = 9,        // extra: the first destination's id
    NeedsSetUp = 11,        // a station waits for the janitor (only she reacts)
};

} // namespace YOLT::Velmora
