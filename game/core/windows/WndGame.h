#pragma once

// The game window (a WndYolt): the window in which activities run, created by window scripts under
// the type name "WndGame" (scripts/windows/wndgame.lua). Its animation task drives the
// game object's frame step, its drawing draws the current activity, and it hands the
// mouse and the keys to the game object (BaseGame). While the player drags an entity the
// window holds the pointer, so the release is never lost outside it.
//
// Pacing: the game steps in fixed steps of kStepMs of its modal window's clock, counted
// from the previous step, and catches up on the steps a long loop turn (a presented frame
// under vertical sync, a slow draw) has passed, so the game runs at the same pace however
// long a turn takes. A turn takes at most kMostStepsPerTurn steps; time beyond that (a
// stall) is dropped rather than caught up. While a modal window lies above the game
// window its clock stands still, and so does the game. An activity may let its steps
// wait for one another (GameActivity::GetStepsPerWake): the event loop is then woken once
// for that many steps, which run together.
//
// Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/WndYolt.h"

#include <memory>

namespace YOLT::Core {

class WndGame : public TWindowIdentified<WndGame, WndYolt, "WndGame">
{
public:
    static constexpr int kStepMs = 8;
    // The period before the window's children exist.
    static constexpr int kStartPeriodMs = 32;
    static constexpr int kMostStepsPerTurn = 25;

    // Starts the animation, takes its modal window's focus and reads the upgrade
    // catalogue.
    void Init(const TWindowStyle& style) override;
    // Steps every kStepMs from now on and takes the keyboard focus.
    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    // One game step; a redraw is due. Keeps running.
    bool Update() override;

    // A press that picks an entity up takes the pointer (a capture) until the release,
    // so the release reaches this window wherever it happens.
    bool OnMouseDown(const TPoint& point) override;
    // Button 1 is the right press; other buttons are not handled.
    bool OnMouseButton(const TPoint& point, int button) override;
    // Gives the pointer back. A release outside the window drops the dragged entity on
    // nothing (DraggableEntity::DropDraggedOnNothing); the game object has the others.
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnKeyDown(int key, int flags) override;

private:
    // Lets the next steps wait as the current activity allows.
    void PaceSteps();

    // The modal window's clock at the last step, and the steps taken at that time.
    int mTurnTime = 0;
    int mStepsThisTurn = 0;
};

} // namespace YOLT::Core
