#pragma once

// The catching minigame's uniform number: the generator's next 32-bit output times
// 2^-32, as a float (so it may round up to 1.0).

#include "engine/foundation/core/TMersenneTwister.h"

namespace YOLT::SandalwoodMinigame {

inline float NextUniform(TMersenneTwister& random)
{
    return static_cast<float>(static_cast<double>(random.NextUInt32()) * (1.0 / 4294967296.0));
}

} // namespace YOLT::SandalwoodMinigame
