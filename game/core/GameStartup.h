#pragma once

// The game's start-up and shutdown, kept in the game's library so that its entry
// (main.cpp) and everything else that runs game code in a process of its own (the tests'
// in-process engine, tools, benchmarks, fuzz targets) start the game the same way.
//
// The game's registries are filled by explicit calls from here, never by objects that
// register themselves from static initialisers: each game area is a static library, and
// the linker leaves out every object file that nothing refers to, so such an object would
// silently never register.

class TPlatform;

namespace YOLT::Core {

class StartUpSteps;

// The game's identity settings: its name and publisher (the data folder is
// <data home>/yolt/velmora/), the key of its preferences cipher and its names for the
// game host. Before the engine starts.
void SetGameIdentity();

// The identity, then the engine parts the game runs on: graphics, sound and the window
// toolkit. Main thread, once, before the engine starts.
void PrepareGameEngine();

// Fills the game's registries (window classes by the names dialog files use, and each
// game area's own): the core's ease functions and story pages, then each area's one
// registration call, lowest area first (AddAreaRegistration; the areas fill their rows of
// the window class list there), then the window classes, then the entity creators as
// script functions. Main thread, while the engine runs: window classes can be registered
// only once the window script exists. Calling it again registers the same again.
void RegisterGameTypes();

// Adds the registration call of a game area above the core (the core may not name
// them): the game's entry adds each area's before the engine starts, lowest area first
// (game/areas/GameAreas).
// A call added twice runs once; whether it was added now.
bool AddAreaRegistration(void (*registration)());
// Takes a registration call out again (a tool or a test that added one for its own run
// of the game leaves the process as it found it).
void RemoveAreaRegistration(void (*registration)());

// The start-up, in this order: the renderer's options "new_subtractive" and
// "new_render_blend", the window title, the display settings of "scripts/config.lua",
// the cursor "cursor/cursor", the game's registries, the heroine's picture, the dialog
// flow of "scripts/mainloop.lua", the game object. False when the dialog flow did not
// start (logged); the game object is made in any case.
bool RunStartUp(StartUpSteps& steps);

// RunStartUp on the running engine, then the developer's day or activity when the
// settings name one (DeveloperStart.h). The caller runs the event loop.
bool StartGame(TPlatform& platform);
// Deletes the game object, then the player profiles. Safe without a start.
void StopGame();

// The engine's game callback (EngineMain): StartGame, the event loop until the quit,
// StopGame. Returns 0.
int RunGame(TPlatform* platform, const char* commandLine);

} // namespace YOLT::Core
