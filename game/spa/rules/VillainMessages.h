#pragma once

// The telegram numbers the villain answers (Telegram.h); he sends both to himself:
//   NextWaypoint        he passed a path point; extra = the next point
//   DestinationReached  his walk ended; extra = the destination id (0)

#include <cstdint>

namespace YOLT::Velmora {

enum class VillainMessage : int32_t
{
    NextWaypoint = 0,
    DestinationReached = 1,
};

} // namespace YOLT::Velmora
