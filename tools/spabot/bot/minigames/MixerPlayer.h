#pragma once

// The Mixer's player on a game session (an ActivityPlayer): it reads the colours the free
// slots need, the spoon's colour and the jars, and chooses from the colour table whether
// to drop the spoon on a slot of its colour or to mix it in the jar that makes a needed
// colour first. A move is two actions: the spoon is picked up by its paint and carried to
// the target; at the next turn it is let go there, at the target's place computed in that
// turn (the wheels turn every update, so a slot's place is read from where the last update
// left it). It plays while the countdown runs and during the tutorial. Its result is the
// Mixer's score against its targets once the results show.
//
// A human-paced player (SetProfile) picks the spoon up only once it has been in sight
// for its reaction time and when its pace allows (the pick-up and the drop are one
// action), carries it for its reaction time and lets go over the target's place then,
// off by its aim's error: a spoon not caught by the press, or let go off its slot, is
// lost as a person's would be.

#include "game/core/activity/ActivityInfo.h"
#include "game/minigames/mixer/Mixer.h"
#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/support/session/ActivityPlayer.h"
#include "tools/support/session/GameSession.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace YOLT::MixerMinigame {
class Ingredient;
class Slot;
} // namespace YOLT::MixerMinigame

namespace YOLT::Velmora {

class MixerPlayer final : public YOLT::Velmora::ActivityPlayer
{
public:
    bool Accepts(const YOLT::Core::ActivityInfo& activity) const override;
    void Begin(YOLT::Velmora::GameSession& session) override;
    bool Turn(YOLT::Velmora::GameSession& session, int64_t activityMs) override;
    YOLT::Velmora::ActivityResult Result() const override;

    // Called at each turn the player is given, before it acts (a test's frame writer).
    std::function<void(YOLT::Velmora::GameSession&, int64_t)> onTurn;

    // Plays at a person's pace from the next play on (none: the bot's own pace).
    void SetProfile(std::optional<HumanProfile> profile) { mProfile = std::move(profile); }

    int GetSlotDrops() const { return mSlotDrops; }
    int GetJarDrops() const { return mJarDrops; }

    static YOLT::MixerMinigame::Mixer* GetMixer();

private:
    // What the spoon is carried to.
    struct Target
    {
        const YOLT::MixerMinigame::Slot* slot = nullptr; // or
        int jar = -1;
    };

    bool IsPlaying(const YOLT::MixerMinigame::Mixer& mixer) const;
    std::optional<Target> ChooseTarget(YOLT::MixerMinigame::Mixer& mixer,
                                       const YOLT::MixerMinigame::Ingredient& spoon) const;
    static const YOLT::MixerMinigame::Slot* FindFreeSlot(YOLT::MixerMinigame::Mixer& mixer,
                                                         const TString& colour);
    static TPoint TargetPoint(YOLT::MixerMinigame::Mixer& mixer, const Target& target);
    bool PacedTurn(YOLT::Velmora::GameSession& session, YOLT::MixerMinigame::Mixer& mixer,
                   int64_t activityMs);

    std::optional<Target> mCarried; // picked up, brought to the target at the next turn
    bool mAimed = false;            // at the target: let go at the next update
    std::optional<HumanProfile> mProfile;
    std::optional<HumanPace> mPace;
    int64_t mCarriedSinceMs = 0; // when the paced player picked the spoon up
    TPoint mAimError{};          // how far off the paced player lets go
    int mSlotDrops = 0;
    int mJarDrops = 0;
};

} // namespace YOLT::Velmora
