#pragma once

// Turns between a running game's loop and a player that runs on a thread of its own, as
// if the player were a part of the loop: only one of them runs at a time. The game's
// loop, at the end of each turn, hands the turn to the player (PlayTurn) and waits until
// the player hands it back (NextTurn) or its play has returned; the player's code runs
// straight on, as it does against a headless session whose update it calls. Each
// hand-over is made under one lock, so what one side wrote the other reads whole.
//
// When the game's loop has ended (End), NextTurn answers false at once and the player's
// play runs on alone to its end, which End waits for: the game stops only after that.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace YOLT::Velmora {

class PlayerBaton
{
public:
    PlayerBaton() = default;
    ~PlayerBaton();
    PlayerBaton(const PlayerBaton&) = delete;
    PlayerBaton& operator=(const PlayerBaton&) = delete;

    // Starts the player's thread; play runs from the first turn handed to it.
    void Start(std::function<void()> play);

    // The game's side: the player's turn, back when it handed the turn back or its play
    // returned.
    void PlayTurn();
    // The game's loop ended: the player's play runs to its end, which this waits for.
    void End();
    bool IsEnded() const;

    // The player's side: hands the turn back and waits for the next one; false once the
    // game's loop has ended.
    bool NextTurn();

private:
    enum class Holder
    {
        Game,
        Player,
    };

    void Run(const std::function<void()>& play);

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    Holder mHolder = Holder::Game;
    bool mEnded = false;
    bool mFinished = false;
    std::thread mThread;
};

} // namespace YOLT::Velmora
