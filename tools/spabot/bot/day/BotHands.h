#pragma once

// What the bot does to the day, as a player does it with the mouse on the game window
// (the game session's input): it drags a customer onto a station, clicks a station and clicks
// a thing of the room by its picture (a treatment jar). Each action is counted, and takes
// one of the turn's actions when the turn has a limit. With a human pace the pointer
// lands off its aim by the pace's error, and a thing is acted on only once it has been
// in sight for the pace's reaction time (Noticed).

#include "engine/ui/window/TPoint.h"

#include <cstdint>

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class Customer;
class GameSession;
class HumanPace;
class Station;
class Worker;

class BotHands
{
public:
    explicit BotHands(GameSession& session) : mSession(session) {}

    // Presses on the customer's figure, moves the pointer until her feet stand on the
    // station's customer spot, lets one update carry her there and lets go; whether she
    // took the station.
    bool Drag(Customer& customer, Station& station);
    // A click in the middle of the station's picture.
    void Click(const Station& station);
    // A click in the middle of the entity's picture as the screen shows it (at its
    // position when it has none).
    void Click(const Core::Entity& entity);

    // How many more actions this turn may take (a slow player acts once a turn); a
    // negative count: no limit.
    void SetActionsLeft(int32_t actions) { mActionsLeft = actions; }
    bool CanAct() const { return mActionsLeft != 0; }
    // The human pace the hands keep (null: none) and the day's game time of this turn.
    void SetPace(HumanPace* pace, int64_t nowMs)
    {
        mPace = pace;
        mNowMs = nowMs;
    }
    bool IsPaced() const { return mPace != nullptr; }
    // Records that thing is in sight; whether it has been for the reaction time (always,
    // without a pace).
    bool Noticed(const void* thing);

    // Whether the worker is already called to the station (it is one of her
    // destinations, the number over the station a player sees).
    static bool IsCalled(Worker& worker, Station& station);

    int32_t GetDrags() const { return mDrags; }
    int32_t GetClicks() const { return mClicks; }

private:
    // One more of actions, and one action fewer left this turn.
    void Count(int32_t& actions);
    TPoint Aim(TPoint point);

    GameSession& mSession;
    int32_t mDrags = 0;
    int32_t mClicks = 0;
    int32_t mActionsLeft = -1;
    HumanPace* mPace = nullptr;
    int64_t mNowMs = 0;
};

} // namespace YOLT::Velmora
