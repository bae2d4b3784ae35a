#pragma once

// The spa's one registration call (an area registration of the game's start-up, listed
// in game/areas/GameAreas): the rows of the game's window class list that are the spa's
// ("WndLevelStats", the purchase windows), the activity "BaseLevel", the stations',
// workers' and the ambient figures' creators. Runs before the start-up registers the
// window classes. Registering again keeps the first creators.

namespace YOLT::Velmora {

void RegisterSpaTypes();

// The spa's process-wide objects back to a new process's: the station configuration
// table, the walking speeds, the guests' patience, the treatment shelf (jars and prices),
// the customer and station event listeners and the arrivals' own generator.
void ResetSpaState();

} // namespace YOLT::Velmora
