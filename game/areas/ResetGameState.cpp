#include "game/areas/ResetGameState.h"

#include "game/areas/GameAreas.h"
#include "game/core/CoreState.h"

#include <span>

namespace YOLT::Areas {

void ResetGameState()
{
    // The core first: its game object ends the activities that use the areas' objects;
    // then the areas, highest first.
    Core::ResetCoreState();
    // Reverse iterators, not std::views::reverse: clang 14 cannot build that view over
    // libstdc++ 12's span, and the fuzz build uses clang.
    const std::span<const GameArea> areas = GetGameAreas();
    for (auto area = areas.rbegin(); area != areas.rend(); ++area)
        if (area->reset != nullptr)
            area->reset();
}

} // namespace YOLT::Areas
