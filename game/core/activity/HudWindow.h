#pragma once

// The HUD of a timed activity (its score texts, the menu button) lives in the game
// window the activity runs in. FindHudWindow looks for the window of that name below the
// activity's host window (GetHostWindow), also while a dialog is above it; when the host
// window is gone or has no such window, anywhere below the window manager's root window.
// Null when there is none.
//
// Main thread only.

#include "engine/foundation/core/TString.h"

class TWindow;

namespace YOLT::Core {

class BaseActivity;

TWindow* FindHudWindow(const BaseActivity& activity, const TString& name);

} // namespace YOLT::Core
