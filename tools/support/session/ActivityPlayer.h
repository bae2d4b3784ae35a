#pragma once

// A player of one kind of activity on a game session, playing through the player's own
// input. Whoever drives the session asks whether the player takes a catalogue entry
// (Accepts), tells it when the activity begins (Begin), gives it its turns while the
// activity's own window is on top (Turn) and reads what the activity came to once its
// results show (Result). A full player takes a turn on every game update; a slow one
// takes one every kSlowTurnMs of the activity's game time, with one action in it (a
// player who looks away between clicks). The seed is the player's own, for players that
// choose at random.

#include "tools/support/session/ActivityResult.h"

#include <cstdint>

namespace YOLT::Core {
struct ActivityInfo;
}

namespace YOLT::Velmora {

class GameSession;

class ActivityPlayer
{
public:
    static constexpr int64_t kSlowTurnMs = 2000;

    virtual ~ActivityPlayer() = default;

    // Whether the player plays this catalogue entry.
    virtual bool Accepts(const Core::ActivityInfo& activity) const = 0;
    // The activity began on session: the next turn comes at once.
    virtual void Begin(GameSession& session) = 0;
    // The player's turn at activityMs (game time since the activity began) when one is
    // due (IsTurnDue); whether it played.
    virtual bool Turn(GameSession& session, int64_t activityMs) = 0;
    // What the current activity came to, read from the game once its results show.
    virtual ActivityResult Result() const = 0;

    void SetSlow(bool slow) { mSlow = slow; }
    bool IsSlow() const { return mSlow; }
    void SetSeed(uint32_t seed) { mSeed = seed; }
    uint32_t GetSeed() const { return mSeed; }

protected:
    // Whether a turn is due at activityMs; when it is, a slow player's next one comes
    // kSlowTurnMs later.
    bool IsTurnDue(int64_t activityMs)
    {
        if (activityMs < mNextTurnMs)
            return false;
        if (mSlow)
            mNextTurnMs = activityMs + kSlowTurnMs;
        return true;
    }
    void ResetTurns() { mNextTurnMs = 0; }

private:
    bool mSlow = false;
    uint32_t mSeed = 1;
    int64_t mNextTurnMs = 0;
};

} // namespace YOLT::Velmora
