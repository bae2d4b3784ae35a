#pragma once

// Puts every process-wide object of the game back as a new process has it, as
// ResetEngineState (tests/engine/EngineStateTest.h) does for the engine's. Used by every
// harness that runs the game in a process that runs more than one game (the tests'
// single-process run, the bots' sessions). The objects:
//   the core (Core::ResetCoreState): the game object (BaseGame), the players
//     (UserManager), the activity registry, the entity registry, the upgrade registry,
//     the ease function registry, the window class list's creators, the display
//     settings, the screen transform, the dragged entity (DraggableEntity) and the
//     typewriter texts' typing pace (YoltText);
//   the spa (Velmora::ResetSpaState): the station configuration table, the walking
//     speeds (CustomerVelocities), the guests' patience (BaseLevel::sCustomerPatienceTime),
//     the treatment shelf (jars and prices), the customer and station event listeners and
//     the arrivals' own generator (LevelSpawnSite).
// The states of the state machines and the tutorial's targets hold no data and need no
// reset; the start-up's area registration calls belong to the process's entry, which
// takes out what it added (RemoveGameAreas). Main thread; no window, activity or entity of the game
// may still run.

namespace YOLT::Areas {

void ResetGameState();

} // namespace YOLT::Areas
