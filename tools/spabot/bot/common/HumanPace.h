#pragma once

// How a person plays, for the bot's human-paced players: a profile (how often she acts,
// how long she takes to react to something new, how far her pointer lands from where she
// aims) and the pace that holds a player to it with a seed of its own:
//   - MayAct / Acted: an action at most every interval (the profile's, varied by up to a
//     quarter either way);
//   - Noticed: a thing on the screen is acted on only once it has been in sight for the
//     reaction time (things are told apart by their identity; one unseen for a while is
//     new again when it shows);
//   - Aim: the point the pointer lands on, off the aimed one by up to the aim error on
//     each axis.
// Times are the activity's game time, in ms.

#include "engine/ui/window/TPoint.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace YOLT::Velmora {

struct HumanProfile
{
    std::string name{};
    int64_t actionMs = 0;   // the mean time from one action to the next
    int64_t reactionMs = 0; // how long a thing is in sight before it is acted on
    int32_t aimErrorPx = 0; // the most the pointer lands off its aim, on each axis

    // About one action every 1.5 s, 400 ms to react, within 15 px.
    static HumanProfile Casual();
    // About one action every 0.6 s, 250 ms to react, within 6 px.
    static HumanProfile Skilled();
    // The profile named name ("casual" or "skilled"); false when none is.
    static bool Find(const std::string& name, HumanProfile& profile);
};

class HumanPace
{
public:
    // A thing out of sight this long is new when it shows again.
    static constexpr int64_t kForgetMs = 500;

    HumanPace(HumanProfile profile, uint32_t seed) : mProfile(std::move(profile)), mRandom(seed) {}

    const HumanProfile& GetProfile() const { return mProfile; }
    // A new activity: nothing seen yet, the first action may come at once.
    void Reset();

    bool MayAct(int64_t nowMs) const { return nowMs >= mNextActionMs; }
    // An action at nowMs: the next may come an interval later.
    void Acted(int64_t nowMs);
    // Records that thing is in sight at nowMs; whether it has been for the reaction time.
    bool Noticed(const void* thing, int64_t nowMs);
    // How long thing has been in sight at nowMs (0 when it was not seen before).
    int64_t SeenFor(const void* thing, int64_t nowMs) const;
    TPoint Aim(TPoint point);
    float AimX(float x);

private:
    struct Sight
    {
        int64_t firstMs = 0;
        int64_t lastMs = 0;
    };

    HumanProfile mProfile;
    std::mt19937 mRandom;
    int64_t mNextActionMs = 0;
    std::map<const void*, Sight> mSeen;
};

} // namespace YOLT::Velmora
