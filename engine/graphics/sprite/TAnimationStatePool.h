#pragma once

// Script states for animated sprites, opened and given the animation library ahead of
// need. A sprite takes a ready state when it starts its script; the pool opens the next
// on later turns of the event loop, never in the turn after a state was taken, so that
// sprites born together (a burst of effects, a crowd arriving) do not add their states'
// opening to one frame. Opening a state and loading the library is most of a sprite's
// start, and each is about half of it: a turn does one or the other, so a state takes
// two turns. Nor does it open one in the turn in which the states of sprites that
// died are closed (LeaveNextTurn), unless that has kept it out kMostTurnsLeft turns in a
// row.
//
// The pool is a task on the animation task list and goes with that list. Once it holds
// its ready states it is dormant: a screen at rest never runs it. Main thread only.

#include "engine/foundation/core/TTask.h"

#include <cstddef>
#include <memory>
#include <vector>

class TScript;
class TTaskList;

class TAnimationStatePool final : public TTask
{
public:
    // The states kept ready: more than the sprites a game starts in one frame as a rule.
    static constexpr size_t kReadyStates = 4;
    // The most turns in a row the pool leaves to takes and closings before it opens one
    // regardless, so that a scene where sprites die every turn does not starve it.
    static constexpr int kMostTurnsLeft = 4;

    // The pool on the graphics host's animation task list, added to it on first use.
    static TAnimationStatePool& Get();
    // That pool if there is one; null otherwise.
    static TAnimationStatePool* Find();

    // A state with the animation library loaded and its collector held off (the caller
    // sets its threshold once its own scripts are in): a ready one when there is one, else
    // one opened now. Null when no state can be opened. The pool refills on later turns.
    std::unique_ptr<TScript> Take();
    size_t GetReadyCount() const { return mReady.size(); }
    // The list's next turn closes states (a reaper was added to it): the pool opens none
    // in it.
    void LeaveNextTurn() { mLeaveTurn = true; }

    bool Ready(TTaskPass pass) override { return pass == kPassEveryTurn; }
    // Opens a state, or loads the library into the state opened last turn, unless one was
    // taken since the last turn or the turn is left to closings; dormant once full.
    bool DoTask() override;

    ~TAnimationStatePool() override;

private:
    explicit TAnimationStatePool(TTaskList& list) : mList(&list) {}
    // A state with the base libraries and its collector held off; null when none opens.
    static std::unique_ptr<TScript> OpenBare();
    static void LoadLibrary(TScript& script);
    // Both at once.
    static std::unique_ptr<TScript> Open();

    TTaskList* mList; // the list that owns the pool
    std::vector<std::unique_ptr<TScript>> mReady;
    std::unique_ptr<TScript> mBare; // opened, its library still to load
    bool mLeaveTurn = false;        // a take or a closing since the last turn
    int mTurnsLeft = 0;             // turns left to them in a row
};
