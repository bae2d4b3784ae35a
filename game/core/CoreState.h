#pragma once

// The core's process-wide objects, put back as a new process has them: the game object,
// the players (UserManager), the activity, entity, upgrade and ease function registries,
// the window class list's creators, the display settings and the screen transform, the
// dragged entity and the typewriter texts' typing pace. The start-up's area registration
// calls are the process entry's choice and stay (AddAreaRegistration). Main thread; no
// window, activity or entity of the game may still be running (the engine's windows go
// with the engine).

namespace YOLT::Core {

void ResetCoreState();

} // namespace YOLT::Core
