#pragma once

// What the game object asks of a running activity (a spa level, a minigame, the
// customization): its frame step, whether it is done and what follows then, its drawing
// and the input the game window hands on. The activity base class answers these.

#include "engine/ui/window/TPoint.h"

namespace YOLT::Core {

// What follows a finished activity; the game object routes (BaseGame::Update).
enum class WhatFollows
{
    LevelSelector, // the level selector, or the ending comic after the final activity
    LevelReached,  // the level the player reached, through the loading window
};

class GameActivity
{
public:
    virtual ~GameActivity() = default;

    // One fixed game step (8 ms of game time).
    virtual void Update() = 0;
    // Asked after each step; true ends the activity.
    virtual bool IsFinished() = 0;
    // How many steps the game window may take together in one turn of the event loop,
    // caught up at once at the same pace: 1 for an activity that shows every step; more
    // for one that waits for the player with little moving, so that the loop sleeps
    // between the batches and draws one frame for each.
    virtual int GetStepsPerWake() const { return 1; }
    // The last activity of the game: its end leads to the ending comic.
    virtual bool IsFinalActivity() const = 0;
    // Asked once the activity is finished.
    virtual WhatFollows GetWhatFollows() const { return WhatFollows::LevelSelector; }
    // The level reached is loading in the activity's place (WhatFollows::LevelReached):
    // the loading window ends the activity when it starts the level, so the activity is
    // finished no more.
    virtual void OnLevelReachedLoading() {}
    // Inside Begin2d and End2d.
    virtual void Draw() = 0;
    // The display mode changed: the activity re-applies the screen fit to its layers and
    // re-places its windows.
    virtual void OnDisplayChanged() = 0;

    // Input, in the game window's coordinates; true when handled.
    virtual bool OnMouseDown(const TPoint& point) = 0;
    virtual bool OnRightMouseDown(const TPoint& point) = 0;
    virtual bool OnMouseUp(const TPoint& point) = 0;
    virtual bool OnMouseMove(const TPoint& point) = 0;
    virtual bool OnKeyDown(int key, int flags) = 0;
};

} // namespace YOLT::Core
