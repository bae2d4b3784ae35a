#pragma once

// The pace of a window's decoration that moves for ever (the title screen's bubbles, the
// level selector's marker): the window's animation task steps every busy period while the
// player acts, and every rest period once the player has rested a while
// (TWindowManager::IsPlayerResting), so a screen left alone lets the event loop sleep
// longer between frames. A decoration moved by the time that passed keeps its speed at
// either pace (only the frames between are fewer); one moved by a fixed step (the level
// selector's marker) moves by the busy steps each update stands for (TakeBusySteps), so it
// keeps its speed too.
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
    // The busy periods the update now running stands for: the period it came after (the
    // one the task runs at, so call this before Apply) counted in whole busy periods, what
    // is left over carried to the next update. A busy update is one step; a rest update
    // of 100 ms against 16 is 6 or 7 steps, 100 of them in 16 updates. Over any run of
    // updates the steps are the time they stand for divided by the busy period, less than
    // one step short, however long the run.
    int TakeBusySteps();

private:
    int mBusyMs;
    int mRestMs;
    int mPeriod = 0;
    int mCarriedMs = 0; // the time of the updates so far that made no whole busy step
};

} // namespace YOLT::Core
