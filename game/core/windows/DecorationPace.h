#pragma once

// The pace of a window's decoration that moves for ever (the title screen's bubbles, the
// level selector's marker): the window's animation task steps every busy period while the
// player acts, and every rest period once the player has rested a while
// (TWindowManager::IsPlayerResting), so a screen left alone lets the event loop sleep
// longer between frames. A decoration moved by the time that passed keeps its speed at
// either pace (only the frames between are fewer); one moved by a step an update (the
// level selector's marker) slows while the player rests.
// Main thread only.

class TWindow;

namespace YOLT::Core {

class DecorationPace
{
public:
    DecorationPace(int busyMs, int restMs) : mBusyMs(busyMs), mRestMs(restMs) {}

    // (Re)starts window's animation task, repeating from now, when the pace the player's
    // rest asks for is not the one it runs at; the window manager's absence counts as a
    // player who acts, and so does busy (the window does something for the player, such as
    // a scroll, that must stay smooth).
    void Apply(TWindow& window, bool busy = false);
    // The period the task was last started with (0 before the first Apply).
    int GetPeriod() const { return mPeriod; }

private:
    int mBusyMs;
    int mRestMs;
    int mPeriod = 0;
};

} // namespace YOLT::Core
