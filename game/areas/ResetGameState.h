#pragma once

// Puts every process-wide object of the game back as a new process has it, as
// ResetEngineState (tests/support/EngineStateTest.h) does for the engine's. Used by every
// harness that runs the game in a process that runs more than one game (the tests'
// single-process run, the bots' sessions). The 25 mutable objects of the two game
// libraries, and what becomes of each:
//   reset by the core (Core::ResetCoreState), 11: the game object (BaseGame), the players
//     (UserManager), the activity registry, the entity registry, the upgrade registry,
//     the ease function registry, the window class list's creators, the display
//     settings, the screen transform, the dragged entity (DraggableEntity) and the
//     typewriter texts' typing pace (YoltText);
//   reset by the spa (Velmora::ResetSpaState), 7: the station configuration table, the
//     walking speeds (CustomerVelocities), the guests' patience
//     (BaseLevel::sCustomerPatienceTime), the treatment shelf (jars and prices), the
//     customer and station event listeners and the arrivals' own generator
//     (LevelSpawnSite);
//   owned by the process's entry, 2: the start-up's area registration calls (the entry
//     takes out what it added, RemoveGameAreas) and the game loop's turn observer (set
//     and cleared by the player that installs it);
//   ended with their windows and tasks, 5: the count of live transitions (WndTransition),
//     the open story window (WndStoryActivity), the newest loading window (WndLoading),
//     and the save notice shown and the count of its tasks still to open it
//     (WndSaveNotice), which the windows' and the platform's tasks' own destruction
//     (ResetEngineState) brings back.
// The states of the state machines, the texture helper (TextureManager) and the
// tutorial's targets hold no data and need no reset. Main thread; no window, activity or
// entity of the game may still run.

namespace YOLT::Areas {

void ResetGameState();

} // namespace YOLT::Areas
