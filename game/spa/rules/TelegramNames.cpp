/*
 * Gives the enumerator spelling of each telegram number for trace output. There is one switch per
 * receiver's enum, since the same number means different telegrams to different receivers. The
 * names are string literals, so the returned pointers never dangle.
 */
#include "game/spa/rules/TelegramNames.h"

namespace YOLT::Velmora {

const char* NameOf(CustomerMessage message)
{
    // There is no default label, so any value that matches no case falls out of the switch to the
    // null return below.
    switch (message) {
    case CustomerMessage::Arrived:
        return "Arrived";
    case CustomerMessage::ServiceStarted:
        return "ServiceStarted";
    case CustomerMessage::ServiceDone:
        return "ServiceDone";
    case CustomerMessage::TreatmentApplied:
        return "TreatmentApplied";
    case CustomerMessage::FoodServed:
        return "FoodServed";
    case CustomerMessage::RelaxationEnds:
        return "RelaxationEnds";
    case CustomerMessage::RelaxationStarts:
        return "RelaxationStarts";
    case CustomerMessage::GoTo:
        return "GoTo";
    case CustomerMessage::WorkerAssigned:
        return "WorkerAssigned";
    case CustomerMessage::NextWaypoint:
        return "NextWaypoint";
    }
    // Callers that print the name with %s must check for null first.
    return nullptr;
}

// Number 4 has no StationMessage enumerator, so a station telegram numbered 4 gets null.
const char* NameOf(StationMessage message)
{
    switch (message) {
    case StationMessage::WorkerArrived:
        return "WorkerArrived";
    case StationMessage::CustomerGone:
        return "CustomerGone";
    case StationMessage::WorkerGone:
        return "WorkerGone";
    case StationMessage::CustomerArrived:
        return "CustomerArrived";
    case StationMessage::CustomerReserved:
        return "CustomerReserved";
    case StationMessage::SupplyDelivered:
        return "SupplyDelivered";
    case StationMessage::CycleFinished:
        return "CycleFinished";
    case StationMessage::QueueSlotArrived:
        return "QueueSlotArrived";
    case StationMessage::CustomerWalkedOut:
        return "CustomerWalkedOut";
    }
    return nullptr;
}

// Numbers 3 and 10 have no WorkerMessage enumerator and get null.
const char* NameOf(WorkerMessage message)
{
    switch (message) {
    case WorkerMessage::Called:
        return "Called";
    case WorkerMessage::DestinationReached:
        return "DestinationReached";
    case WorkerMessage::StartWorking:
        return "StartWorking";
    case WorkerMessage::WorkDone:
        return "WorkDone";
    case WorkerMessage::Released:
        return "Released";
    case WorkerMessage::NotNeeded:
        return "NotNeeded";
    case WorkerMessage::WaitForStation:
        return "WaitForStation";
    case WorkerMessage::NextPathPoint:
        return "NextPathPoint";
    case WorkerMessage::PathStarted:
        return "PathStarted";
    case WorkerMessage::NeedsSetUp:
        return "NeedsSetUp";
    }
    return nullptr;
}

// Only 0 and 1 have names here. The same spellings as the customer and worker names are told apart
// only by which overload the enum type picks.
const char* NameOf(VillainMessage message)
{
    switch (message) {
    case VillainMessage::NextWaypoint:
        return "NextWaypoint";
    case VillainMessage::DestinationReached:
        return "DestinationReached";
    }
    return nullptr;
}

} // namespace YOLT::Velmora
