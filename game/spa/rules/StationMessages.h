#pragma once

// The telegrams a station answers, by number (Station.h and the station states say what
// each state does with them). Every one is sent with delay 0.
//   WorkerArrived     the worker, when she stands at the station
//   CustomerGone      the customer, when she leaves the station or is dropped elsewhere
//                     (or the visitor spawner on her behalf)
//   WorkerGone        the worker, when she leaves the station
//   CustomerArrived   the customer, when she is at the station
//   CustomerReserved  the customer, when she chose the station and walks to it
//   SupplyDelivered   the treatment delivered to the station (sender: the treatment)
//   CycleFinished     the station itself, when its running cycle is over
//   QueueSlotArrived  a cash-register queue slot, when its customer arrived (the
//                     register only)
//   CustomerWalkedOut a customer out of hearts who walked out of the spa from the station

#include "game/core/ai/MessageNumber.h"

#include <cstdint>

namespace YOLT::Velmora {

enum class StationMessage : int32_t
{
    WorkerArrived = 1,
    CustomerGone = 2,
    WorkerGone = 3,
    CustomerArrived = 5,
    CustomerReserved = 6,
    SupplyDelivered = 7,
    CycleFinished = 8,
    QueueSlotArrived = 9,
    CustomerWalkedOut = 10,
};

} // namespace YOLT::Velmora
