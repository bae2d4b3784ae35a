#pragma once

// The telegram numbers a customer answers (Telegram.h). Sender and extra value:
//   Arrived           the customer herself, when her walk ends or she is dropped at a
//                     station; extra = the station, or nothing for the way out
//   ServiceStarted    her station, when it starts working on her
//   ServiceDone       her station, when its work on her is done
//   TreatmentApplied  the treatment, when the station it supplies starts its work
//   FoodServed        the food cup
//   RelaxationEnds    an ambient station; extra = a point to the float amount (0 without)
//   RelaxationStarts  an ambient station; extra = a point to the float amount (0 without)
//   GoTo              a station she is to walk to (a waiting chair, the cash register or
//                     one of its queue slots); without a sender it is ignored
//   WorkerAssigned    her station, when a worker is on the way to it
//   NextWaypoint      the customer herself, when she passed a path point; extra = the
//                     next point

#include "game/core/ai/MessageNumber.h"

#include <cstdint>

namespace YOLT::Velmora {

enum class CustomerMessage : int32_t
{
    Arrived = 1,
    ServiceStarted = 2,
    ServiceDone = 3,
    TreatmentApplied = 4,
    FoodServed = 5,
    RelaxationEnds = 6,
    RelaxationStarts = 7,
    GoTo = 9,
    WorkerAssigned = 11,
    NextWaypoint = 12,
};

} // namespace YOLT::Velmora
