/*
 * Plays the dressing room with the CustomizePlayer mPlayer. It waits up to kMostMs for the room to
 * open. Each pass then answers any dialog first; only when none was answered, the game is on top
 * and no transition runs does the framed player take a turn before the session steps. The loop
 * ends when the room closes or kMostMs of room time passes. A "dressed" frame is shot once between
 * the last item's click and Done.
 */
#include "tools/spabot/bot/minigames/WardrobeVisit.h"

#include "game/core/windows/WndTransition.h"
#include "game/minigames/customization/CustomizeJadeGame.h"
#include "tools/spabot/bot/common/FramedPlayer.h"
#include "tools/spabot/bot/minigames/CustomizePlayer.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/GameSession.h"

namespace YOLT::Velmora {

void WardrobeVisit::Shoot(const std::string& moment) const
{
    if (mShoot)
        mShoot(moment);
}

DayResult WardrobeVisit::Play()
{
    DayResult result;
    result.key = CustomizationMinigame::CustomizeJadeGame::kFactoryName;
    const int64_t opened = mSession.GetGameTime();
    // The opening wait has its own timer; the room's limit below is counted from a new start.
    while (CustomizePlayer::GetGame() == nullptr) {
        if (!mSession.Update() || mSession.GetGameTime() - opened > kMostMs) {
            result.error = "the dressing room did not open";
            return result;
        }
    }
    FramedPlayer shot = FramedPlayer::Shooting(
        mPlayer, mShotsEveryMs, [this](const std::string& moment) { Shoot(moment); });
    shot.Begin(mSession);
    DialogAnswers answers(mSession);
    const int64_t start = mSession.GetGameTime();
    bool dressedShot = false;
    while (CustomizePlayer::GetGame() != nullptr) {
        // Room time is both the closing limit and the time handed to the player's turn.
        const int64_t roomMs = mSession.GetGameTime() - start;
        if (roomMs > kMostMs) {
            result.error = "the dressing room did not close";
            return result;
        }
        // The room's fade-in takes no clicks.
        if (!answers.Answer(mSession.GetGameTime()) && GameSession::IsGameOnTop() &&
            !Core::WndTransition::IsTransitionActive())
            shot.Turn(mSession, roomMs);
        if (!mSession.Update()) {
            result.error = "the game ended in the dressing room";
            return result;
        }
        // The last item's click has been taken; Done comes with the next turn.
        if (!dressedShot && mPlayer.IsDressed() && !mPlayer.IsDoneClicked()) {
            dressedShot = true;
            Shoot("dressed");
        }
    }
    // Only the ActivityResult part is replaced, so the key set at the top stays.
    static_cast<ActivityResult&>(result) = mPlayer.Result();
    result.clicks = static_cast<int32_t>(mPlayer.GetClickCount());
    result.gameMs = mSession.GetGameTime() - start;
    return result;
}

} // namespace YOLT::Velmora
