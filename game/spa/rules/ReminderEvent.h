#pragma once

// The reminder events: what the floor's pieces do that the reminders count, start on or
// cancel on (ReminderManager). Most come in pairs, the trouble and what ends it. The
// numbers are those of the reminders' table and stay fixed.

#include <cstdint>

namespace YOLT::Velmora {

enum class ReminderEvent : int32_t
{
    CustomerMisplaced = 0, // dropped on a station she does not want
    CustomerPlaced = 1,
    StationNeedsSupply = 2, // the treatment table waits for a jar
    SupplyWaitEnds = 3,     // the jar came, or Jade left the table
    NoPlaceToPay = 4,       // no free place in the cash register's queue
    WalkingToPay = 5,
    JacuzziNeedsSetUp = 6,
    JacuzziSetUp = 7,
    SnoringStarts = 8,
    SnoringEnds = 9,
    CryingStarts = 10,
    CryingEnds = 11,
    DislikedTreatment = 12,
    LikedTreatment = 13,
    TreatmentTableNeedsSetUp = 14,
    CustomerOnTreatmentTable = 15,
    OutOfRobes = 16,
    CustomerChangingBack = 17,
    RegisterQueueStuck = 18,
    BillDone = 19,
    TreatmentUsedUp = 20,
    SupplyEmpty = 21,
    MixerColourBlack = 22,
    MixerColourMixed = 23,
    MixerWrongSlot = 24,
    MixerSlotMatched = 25,
    MixerSpoonCarried = 26,
    MixerSpoonInJar = 27,
    MixerNewColour = 28,
    MixerColourOnWheel = 29,
};

} // namespace YOLT::Velmora
