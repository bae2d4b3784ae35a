#pragma once

// The settings of the Mixer's conveyor band, read from the activity script's table
// "conveyorBelt" (ReadConveyorBeltConfig): the pictures, where the empty bottle waits
// under the spout, the slide and the resting place of the stack, the belt's speed, and how
// the filled bottles fall and bounce. Plain data, copied into the band.

#include "engine/foundation/core/TString.h"
#include "game/core/script/LuaReading.h"

#include <cstdint>

namespace YOLT::Core {
class ContentReader;
}

namespace YOLT::MixerMinigame {

struct ConveyorBeltConfig
{
    TString tileTexture;
    TString bottleTexture;
    TString bottleContentTexture;
    TString slideTexture;
    float x = 0.0f; // the band's place in the activity
    float y = 0.0f;
    float dispenserPos = 0.0f; // y on the band where the empty bottle waits
    float slidePosX = 0.0f;    // the slide picture's place
    float slidePosY = 0.0f;
    float slideFinalPosY = 0.0f;     // where the lowest bottle of a stack rests
    float conveyorSpeed = 0.0f;      // belt and bottles on it, per second
    int32_t maxBottles = 1;          // per stack before it starts again at the bottom; at least 1
    float fallPosition = 0.0f;       // where a filled bottle leaves the belt
    float bottleAcceleration = 0.0f; // of a falling bottle, per second
    float bottleUpSpeed = 0.0f;      // the first bounce's speed (negative is upward)
    float bottleUpSpeedIncreaseRate = 0.0f; // added to the bounce speed at each contact
};

// Speeds and accelerations (pixels a second, and a second squared); places are within
// Core::kPlaceRange.
inline constexpr Core::NumberRange kBeltSpeedRange{-100000.0, 100000.0};
inline constexpr Core::NumberRange kMaxBottlesRange{1.0, 100.0};

// The table's keys: numbers default to 0 (maxBottles to 1), names to empty; each number is
// checked (ContentReader.h): places within Core::kPlaceRange, the belt's speed from 0 and the
// bottles' speeds within kBeltSpeedRange, maxBottles within kMaxBottlesRange; a value
// outside takes its default with a log line.
ConveyorBeltConfig ReadConveyorBeltConfig(const Core::ContentReader& table);

} // namespace YOLT::MixerMinigame
