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

#include <cstdint>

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
    // The busy periods the update now running stands for, elapsedMs after the previous
    // one on the window's clock (call it before Apply, which may change the pace). An
    // update of the busy pace is one step, whatever the time between: a late frame is not
    // made up. An update of the rest pace stands for the time since the previous update,
    // counted in whole busy periods, what is left over carried to the next one; so while
    // the player rests, after N ms the steps are N / busy period, give or take one,
    // however long she rests.
    int TakeBusySteps(uint32_t elapsedMs);

private:
    int mBusyMs;
    int mRestMs;
    int mPeriod = 0;
    int64_t mCarriedMs = 0; // the rest time counted so far that made no whole busy step
};

} // namespace YOLT::Core
