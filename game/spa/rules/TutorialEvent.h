#pragma once

// The tutorial events: what the player and the floor's pieces do that the tutorial's steps
// wait for (TutorialManager). The numbers are those of the steps' table and stay fixed.
//   Wants…           a customer's service plan chose her next station
//   DragFor…         a customer who wants that station is picked up
//   CustomerOn…      a customer is at the station (CustomerInShower, CustomerChanging…)
//   …NeedsWorker     the station waits for Jade; …Clicked / …Called: the player sent her
//   …Done            a station's work cycle is over (MassageDone, TreatmentDone, PaymentDone)
//   Mixer…           the Mixer's own steps

#include <cstdint>

namespace YOLT::Velmora {

enum class TutorialEvent : int32_t
{
    WantsChangingRoom = 0,
    CustomerPickedUp = 1,
    DragForChangingRoom = 2,
    CustomerChanging = 3,
    WantsMassageTable = 4,
    DragForMassageTable = 5,
    CustomerOnMassageTable = 6,
    MassageTableNeedsWorker = 7,
    MassageTableClicked = 8,
    MassageStarts = 9,
    MassageDone = 10,
    WantsTreatmentTable = 11,
    DragForTreatmentTable = 12,
    CustomerOnTreatmentTable = 13,
    TreatmentTableNeedsWorker = 14,
    TreatmentTableCalled = 15,
    PickTreatment = 16,
    TreatmentPicked = 17,
    LikedTreatment = 18,
    TreatmentDone = 19,
    DislikedTreatment = 20,
    PlainTreatment = 21,
    WantsShower = 22,
    DragForShower = 23,
    CustomerInShower = 24,
    BillDone = 25,
    JanitorCalled = 26,
    WantsChangingRoomOut = 27,
    DragForChangingRoomOut = 28,
    CustomerChangingBack = 29,
    CustomerAtRegister = 30,
    PaymentDone = 31,
    // The level waits for these two before its tutorial ends.
    RobesRefilled = 32,
    CustomerLeft = 33,
    // Hides the open step and its arrows.
    CustomerDropped = 34,
    MixerSpoonReady = 35,
    MixerSpoonTaken = 36,
    MixerSpoonCarried = 37,
    MixerSpoonInJar = 38,
    MixerNewColour = 39,
    MixerColourOnWheel = 40,
    MixerSlotFilled = 41,
};

} // namespace YOLT::Velmora
