#pragma once

// The game's window classes, registered with the window manager under the type names the
// window scripts use, in a fixed order: the front-end windows, the game's widgets, the
// engine's slider, the game window, the level selector, the generic and the result
// windows. Registering a type also defines a Lua global of its name in the window script,
// so registration works only once the window script exists (inside the start-up).
//
// A class that the game does not have yet keeps its place in the list without a creator;
// registration skips it and says in the log that it is not yet available. "TextEdit"
// and "Slider" replace the engine's own registrations of those names.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindow.h"

#include <functional>

namespace YOLT::Core {

struct WindowClass
{
    const char* typeName;
    TWindowCreator creator; // null: not yet available
};

// Every window class in registration order.
const WindowClass* GetWindowClasses(int& count);

// Gives the class typeName its creator: the areas above the core fill their classes' rows
// before the start-up registers the classes. False, with a log line, for a name the list
// does not have. Main thread.
bool SetWindowClassCreator(const TString& typeName, TWindowCreator creator);
// The list back to the core's own creators (the areas' rows empty again).
void ResetWindowClasses();

// Hands each available class to registrar in order; logs the others.
void RegisterWindowClasses(const std::function<void(const TString&, TWindowCreator)>& registrar);

} // namespace YOLT::Core
