#pragma once

// The game's window on the X display the benchmark runs on, driven as a player drives it,
// through xdotool (the real-window tests' tool): a click on a button where the game's
// state report places it, and the pointer taken off the window so that it rests.

#include <string>

class TGameProcess;

class TGameWindow
{
public:
    // Waits up to patienceMs for the game's window ("Velmora Spa") and gives it the
    // focus; false with error set when none shows (or xdotool is missing).
    bool Find(int patienceMs, std::string& error);
    // Once the game's latest state shows the button NAME with no screen transition
    // running (a fade takes no clicks), clicks its middle as that state places it;
    // false with error set when it never shows within patienceMs.
    bool Press(TGameProcess& game, const std::string& name, int patienceMs, std::string& error);
    // Puts the pointer in the far corner of the screen, off the game's window.
    void MovePointerAway();

private:
    std::string mWindow; // xdotool's window id
};
