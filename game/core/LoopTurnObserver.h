#pragma once

// Something that takes a part in every turn of the game's event loop (GameLoop::Run): a
// player that drives the game from a program of its own, say. OnTurn runs after each
// event has been handled; OnLoopEnd once, when the loop has ended and before the game
// stops. Main thread only.

namespace YOLT::Core {

class LoopTurnObserver
{
public:
    virtual ~LoopTurnObserver() = default;

    virtual void OnTurn() = 0;
    virtual void OnLoopEnd() = 0;
};

} // namespace YOLT::Core
