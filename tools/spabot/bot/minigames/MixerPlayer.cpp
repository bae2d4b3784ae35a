/*
 * Plays the Mixer by dragging the dispenser's current spoon either to a free slot of its colour or
 * into a jar whose mix makes a colour some free slot needs. The bot's own pace spends three turns
 * on a spoon: the press on its paint plus a move to the target; a second move to where the target
 * is after the updates since; and a release at the very next turn. PacedTurn uses the same
 * mCarried and mAimed state, but waits for the HumanPace's notice, pace and reaction time, and
 * lets go off by an aim error. Every release counts as a slot drop or a jar drop by the kind of
 * its target.
 */
#include "tools/spabot/bot/minigames/MixerPlayer.h"

#include "game/core/activity/ActivityManager.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/script/ClassIdentity.h"
#include "game/minigames/mixer/Ingredient.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/Jar.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/minigames/mixer/MixingWheel.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelBoard.h"
#include "tools/support/session/MiniGameDriver.h"

#include <cmath>

namespace YOLT::Velmora {

using namespace YOLT::MixerMinigame;
using YOLT::Velmora::GameSession;

Mixer* MixerPlayer::GetMixer()
{
    return YOLT::Core::KindCast<Mixer>(YOLT::Velmora::MiniGameDriver::GetMiniGame());
}

bool MixerPlayer::Accepts(const YOLT::Core::ActivityInfo& activity) const
{
    return activity.factoryName == TString(Mixer::TypeId());
}

void MixerPlayer::Begin(GameSession& /*session*/)
{
    ResetTurns();
    mCarried.reset();
    mAimed = false;
    mPace.reset();
    if (mProfile)
        mPace.emplace(*mProfile, GetSeed());
    mSlotDrops = 0;
    mJarDrops = 0;
}

// While the tutorial runs, the player plays even before the play has started or after time is up.
bool MixerPlayer::IsPlaying(const Mixer& mixer) const
{
    if (mixer.IsTutorialRunning())
        return true;
    return mixer.IsPlayStarted() && !mixer.IsTimeUpShown() && mixer.GetRemaining() > 0;
}

// Returns the first unfilled slot of that colour, in wheel order and then slot order, or null when
// there is none.
const Slot* MixerPlayer::FindFreeSlot(Mixer& mixer, const TString& colour)
{
    for (const MixingWheel* wheel : mixer.GetWheelBoard().GetWheels())
        for (const Slot* slot : wheel->GetSlots())
            if (!slot->IsFilled() && slot->GetColour() == colour)
                return slot;
    return nullptr;
}

// A direct slot is preferred. Otherwise the first jar, by index, whose mix with the spoon yields a
// colour that still has a free slot is chosen. The jar is kept by index and looked up again when
// its place is needed.
std::optional<MixerPlayer::Target> MixerPlayer::ChooseTarget(Mixer& mixer,
                                                             const Ingredient& spoon) const
{
    if (const Slot* slot = FindFreeSlot(mixer, spoon.GetColour()))
        return Target{slot, -1};
    const MixingTool* tool = mixer.GetMixingTool();
    if (tool == nullptr)
        return std::nullopt;
    for (size_t i = 0; i < tool->GetJars().size(); ++i) {
        TString mixed;
        if (mixer.GetColorTable().Mix(spoon.GetColour(), tool->GetJars()[i]->GetColour(), mixed) &&
            FindFreeSlot(mixer, mixed) != nullptr)
            return Target{nullptr, static_cast<int>(i)};
    }
    return std::nullopt;
}

// Slot places are world coordinates rounded to the nearest pixel, so 12.5 becomes 13. Jars go
// through GameSession::ScreenPoint instead.
TPoint MixerPlayer::TargetPoint(Mixer& mixer, const Target& target)
{
    if (target.slot != nullptr)
        return TPoint{static_cast<int>(std::lround(target.slot->GetWorldX())),
                      static_cast<int>(std::lround(target.slot->GetWorldY()))};
    return GameSession::ScreenPoint(
        *mixer.GetMixingTool()->GetJars()[static_cast<size_t>(target.jar)]);
}

bool MixerPlayer::Turn(GameSession& session, int64_t activityMs)
{
    Mixer* mixer = GetMixer();
    if (onTurn)
        onTurn(session, activityMs);
    if (mixer == nullptr || !IsPlaying(*mixer))
        return false;
    if (mPace)
        return PacedTurn(session, *mixer, activityMs);
    // This branch is taken before IsTurnDue, so the release comes at the very next turn after the
    // aiming move, not at the next due turn.
    if (mCarried && mAimed) {
        // Let go where the target is now, one update after the spoon was brought there.
        const Target target = *mCarried;
        mCarried.reset();
        mAimed = false;
        // If the drag was lost, the carry is dropped without counting a drop.
        if (YOLT::Core::DraggableEntity::GetDragged() == nullptr)
            return false;
        const TPoint point = TargetPoint(*mixer, target);
        session.MouseMove(point);
        session.MouseUp(point);
        ++(target.slot != nullptr ? mSlotDrops : mJarDrops);
        return true;
    }
    if (!IsTurnDue(activityMs))
        return false;
    // This is the second stage: the wheels have turned since the press, so the target's place is
    // read again.
    if (mCarried) {
        if (YOLT::Core::DraggableEntity::GetDragged() == nullptr) {
            mCarried.reset();
            return false;
        }
        session.MouseMove(TargetPoint(*mixer, *mCarried));
        mAimed = true;
        return true;
    }
    IngredientDispenser* dispenser = mixer->GetDispenser();
    Ingredient* spoon = dispenser != nullptr ? dispenser->GetCurrent() : nullptr;
    if (spoon == nullptr || spoon->IsDying())
        return false;
    const std::optional<Target> target = ChooseTarget(*mixer, *spoon);
    if (!target)
        return false;
    // The press and the first move go in the same turn; mCarried then marks the spoon as held.
    session.MouseDown(GameSession::ScreenPoint(spoon->GetContent()));
    session.MouseMove(TargetPoint(*mixer, *target));
    mCarried = target;
    return true;
}

// Only picking up is gated by MayAct and recorded with Acted; the aiming move and the release
// follow the reaction time and the next turn, without using the pace's allowance.
bool MixerPlayer::PacedTurn(GameSession& session, Mixer& mixer, int64_t activityMs)
{
    if (mCarried) {
        if (YOLT::Core::DraggableEntity::GetDragged() == nullptr) {
            // The press missed the spoon, or the spoon is gone.
            mCarried.reset();
            mAimed = false;
            return false;
        }
        const TPoint target = TargetPoint(mixer, *mCarried);
        const TPoint point{target.x + mAimError.x, target.y + mAimError.y};
        if (mAimed) {
            session.MouseMove(point);
            session.MouseUp(point);
            ++(mCarried->slot != nullptr ? mSlotDrops : mJarDrops);
            mCarried.reset();
            mAimed = false;
            return true;
        }
        // Example: a pick-up at 1000 ms with a 300 ms reaction time waits until 1300 ms before it
        // moves over the target.
        if (activityMs - mCarriedSinceMs < mPace->GetProfile().reactionMs)
            return false;
        session.MouseMove(point);
        mAimed = true;
        return true;
    }
    IngredientDispenser* dispenser = mixer.GetDispenser();
    Ingredient* spoon = dispenser != nullptr ? dispenser->GetCurrent() : nullptr;
    if (spoon == nullptr || spoon->IsDying() || !mPace->Noticed(spoon, activityMs) ||
        !mPace->MayAct(activityMs))
        return false;
    const std::optional<Target> target = ChooseTarget(mixer, *spoon);
    if (!target)
        return false;
    mPace->Acted(activityMs);
    const TPoint press = mPace->Aim(GameSession::ScreenPoint(spoon->GetContent()));
    // Aiming at the origin gives a second offset, taken at pick-up. It is added to the target's
    // place at both the aiming move and the release, so the spoon lands off by that same error
    // each time.
    const TPoint off = mPace->Aim(TPoint{});
    session.MouseDown(press);
    session.MouseMove(press);
    mCarried = target;
    mCarriedSinceMs = activityMs;
    mAimError = off;
    return true;
}

// Fails with an error until the Mixer shows its results; after that the score, its two targets and
// the rank are copied from the Mixer.
YOLT::Velmora::ActivityResult MixerPlayer::Result() const
{
    YOLT::Velmora::ActivityResult result;
    Mixer* mixer = GetMixer();
    if (mixer == nullptr || !mixer->AreResultsShown()) {
        result.error = "no results of the Mixer show";
        return result;
    }
    const YOLT::Core::ScoreRecord& score = mixer->GetScore();
    result.finished = true;
    result.score = score.GetScore();
    result.minimumScore = score.GetMinimumScore();
    result.expertScore = score.GetExpertScore();
    result.rank = mixer->GetResultRank();
    return result;
}

} // namespace YOLT::Velmora
