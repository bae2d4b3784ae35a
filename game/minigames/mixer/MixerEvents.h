#pragma once

// The numbers of the events the Mixer's pieces raise: reminder events go to the Mixer's
// reminder manager (while no tutorial runs), tutorial events to its tutorial manager
// (while one runs). The numbers are the managers' tables' (game/spa/reminders,
// game/spa/tutorial).

#include <cstdint>

namespace YOLT::MixerMinigame {

enum class MixerReminder : int32_t
{
    MixTurnedBlack = 22, // a jar mix turned the spoon black
    MixUsable = 23,      // a jar mix gave a usable colour
    WrongSlot = 24,      // a spoon went onto a slot of another colour
    RightSlot = 25,      // a spoon went onto a slot of its own colour
    SpoonHandedOut = 26, // the dispenser handed out a spoon
    SpoonDropped = 27,   // a spoon was dropped on a jar or a free slot (before the outcome)
    MixUsableAfter = 28, // after MixUsable
    SpoonUsed = 29,      // a spoon was used on a slot, or turned black
};

enum class MixerTutorial : int32_t
{
    SpoonReady = 35,       // a spoon waits at the dispenser (with the spoon)
    SpoonTaken = 36,       // the player picked up a spoon
    SpoonTakenArrows = 37, // right after SpoonTaken: the arrows at the jars
    SpoonLeft = 38,        // a spoon was put into a jar, on a wrong slot, or back at the dispenser
    MixUsable = 39,        // a jar mix gave a usable colour
    SpoonUsed = 40,        // a spoon went onto a slot, or turned black
    RightSlot = 41,        // after SpoonUsed: the slot was the right one
};

// The names traces print.
inline const char* GetEventName(MixerReminder event)
{
    switch (event) {
    case MixerReminder::MixTurnedBlack:
        return "MixTurnedBlack";
    case MixerReminder::MixUsable:
        return "MixUsable";
    case MixerReminder::WrongSlot:
        return "WrongSlot";
    case MixerReminder::RightSlot:
        return "RightSlot";
    case MixerReminder::SpoonHandedOut:
        return "SpoonHandedOut";
    case MixerReminder::SpoonDropped:
        return "SpoonDropped";
    case MixerReminder::MixUsableAfter:
        return "MixUsableAfter";
    case MixerReminder::SpoonUsed:
        return "SpoonUsed";
    }
    return "?";
}

} // namespace YOLT::MixerMinigame
