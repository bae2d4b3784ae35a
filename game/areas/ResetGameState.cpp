#include "game/areas/ResetGameState.h"

#include "game/areas/GameAreas.h"
#include "game/core/CoreState.h"

#include <ranges>

namespace YOLT::Areas {

void ResetGameState()
{
    // The core first: its game object ends the activities that use the areas' objects;
    // then the areas, highest first.
    Core::ResetCoreState();
    for (const GameArea& area : GetGameAreas() | std::views::reverse)
        if (area.reset != nullptr)
            area.reset();
}

} // namespace YOLT::Areas
