/*
 * Passes a single turn back and forth between the game thread and the player thread through
 * mHolder, guarded by mMutex and signalled on mChanged. mFinished records that play has returned,
 * and mEnded records that the game's loop has stopped. Once either is set, no side waits for a
 * hand-over that can never come.
 */
#include "tools/support/session/PlayerBaton.h"

namespace YOLT::Velmora {

PlayerBaton::~PlayerBaton()
{
    // Ending and joining here keeps the thread from outliving the members its lambda reaches
    // through this.
    End();
}

void PlayerBaton::Start(std::function<void()> play)
{
    // A second Start while the thread exists is ignored.
    if (mThread.joinable())
        return;
    mThread = std::thread([this, play = std::move(play)] { Run(play); });
}

void PlayerBaton::Run(const std::function<void()>& play)
{
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The player waits for its first turn or for the end. After End, play runs without
        // waiting.
        mChanged.wait(lock, [this] { return mHolder == Holder::Player || mEnded; });
    }
    play();
    std::lock_guard<std::mutex> lock(mMutex);
    // Handing the turn back as Game releases a PlayTurn that is waiting now. mFinished makes later
    // PlayTurn calls return at once.
    mFinished = true;
    mHolder = Holder::Game;
    mChanged.notify_all();
}

void PlayerBaton::PlayTurn()
{
    std::unique_lock<std::mutex> lock(mMutex);
    // With no thread, finished play or an ended loop, nobody would hand the turn back, so it
    // returns without waiting.
    if (!mThread.joinable() || mFinished || mEnded)
        return;
    mHolder = Holder::Player;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mHolder == Holder::Game; });
}

void PlayerBaton::End()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEnded = true;
        mChanged.notify_all();
    }
    if (mThread.joinable())
        mThread.join();
}

bool PlayerBaton::IsEnded() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEnded;
}

bool PlayerBaton::NextTurn()
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mEnded)
        return false;
    mHolder = Holder::Game;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mHolder == Holder::Player || mEnded; });
    return !mEnded;
}

} // namespace YOLT::Velmora
