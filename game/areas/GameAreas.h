#pragma once

// The game's areas above the core, lowest first, each by its one registration call (its
// window classes' rows, activities, entity creators, stations and the like). The one list
// of them: the game's entry, the bots, the benchmarks and the test harnesses all take the
// game's areas from here, so a new area is added in one place.
//
// The core may not name the areas above it; it runs the calls it is given
// (Core::AddAreaRegistration) inside its start-up. Main thread.

#include <span>
#include <vector>

namespace YOLT::Areas {

struct GameArea
{
    const char* name;
    void (*registration)();
    // Puts the area's process-wide objects back as a new process has them
    // (ResetGameState); null for an area that keeps none.
    void (*reset)();
};

// Every area above the core, lowest first.
std::span<const GameArea> GetGameAreas();
// Every area's registration call, lowest first: the areas a game session starts with.
std::vector<void (*)()> GetAreaRegistrations();

// Gives the core's start-up every area's registration call, lowest first. Returns the
// calls added now (a call the start-up already had is left out), for RemoveGameAreas.
std::vector<void (*)()> AddGameAreas();
// Takes the given calls out of the start-up again (a tool or a test that added them for
// its own run of the game leaves the process as it found it).
void RemoveGameAreas(const std::vector<void (*)()>& added);

// Runs every area's registration call now, lowest first: for harnesses that fill the
// game's registries without the start-up. The window classes' rows are filled; the
// caller registers the classes (Core::RegisterWindowClasses) afterwards.
void RegisterGameAreas();

} // namespace YOLT::Areas
