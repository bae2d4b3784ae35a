/*
 * Clicks stressing thoughts in the meditation mini-game through the session. On each turn it picks
 * a target. Choose goes by the thought's age against the game's catch interval; ChoosePaced, used
 * with a HumanPace, goes by what the pace has noticed and how long it has been seen. It then finds
 * a spot on the target that no relaxing thought covers and no button hides, turns that main-layer
 * point into screen pixels and clicks it. Clicks are counted to capture a frame at a chosen click
 * and to feed an optional report; Result reads the relaxed level once the results show.
 */
#include "tools/spabot/bot/minigames/MeditationPlayer.h"

#include "engine/foundation/core/TString.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/minigames/meditation/StressingEatingState.h"
#include "game/minigames/meditation/StressingThought.h"
#include "game/minigames/meditation/ThoughtSpawner.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace YOLT::Velmora {

namespace {

using SpaMeditation::BaseRelaxingThought;
using SpaMeditation::MeditationMiniGame;
using SpaMeditation::StressingThought;

// Whether a click at point (main layer space) would land on a relaxing thought.
bool OnRelaxing(MeditationMiniGame& game, const TVec2& point)
{
    // Only relaxing thoughts that take input count, each hit-tested under its own parent world
    // matrix.
    for (BaseRelaxingThought* thought : game.GetSpawner().GetRelaxing())
        if (thought->IsInputEnabled() &&
            thought->HitTest(point, thought->GetParentWorldMatrix(), -1) != nullptr)
            return true;
    return false;
}

// The screen point of a point of the main layer.
TPoint ToScreen(MeditationMiniGame& game, const TVec2& point)
{
    DrawState layer;
    game.GetMainLayer().GetWorldMatrix(layer);
    // The point is multiplied by the main layer's world matrix and rounded to the nearest pixel.
    const TVec2 screen = point * layer.matrix;
    return TPoint{static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
}

// Whether a click at point reaches the game window itself (not a button over it, such
// as the menu button).
bool ReachesGame(MeditationMiniGame& game, const TVec2& point)
{
    TWindow* window = GameSession::FindShownOnTop(MeditationPlayer::kGameWindow);
    TModalWindow* top = GameSession::GetTopModal();
    // Both windows must exist, and the window under the point on the top modal must be the game
    // window itself.
    return window != nullptr && top != nullptr &&
           top->FindWindowAt(ToScreen(game, point), -1) == window;
}

// A spot of the thought's picture that no relaxing thought covers and no button hides:
// its middle or a point a little off it; false when every one is covered.
bool FreeSpot(MeditationMiniGame& game, const StressingThought& thought, TVec2& point)
{
    const TVec3 at = thought.GetPosition();
    // The middle is tried first, then points 12 units to each side in main-layer space.
    const std::array<TVec2, 5> kOffsets{TVec2(0.0f, 0.0f), TVec2(-12.0f, 0.0f), TVec2(12.0f, 0.0f),
                                        TVec2(0.0f, -12.0f), TVec2(0.0f, 12.0f)};
    for (const TVec2& offset : kOffsets) {
        const TVec2 spot(at.x + offset.x, at.y + offset.y);
        // A spot that is off the thought's own picture is skipped.
        if (const_cast<StressingThought&>(thought).HitTest(spot, thought.GetParentWorldMatrix(),
                                                           -1) == nullptr)
            continue;
        if (OnRelaxing(game, spot) || !ReachesGame(game, spot))
            continue;
        point = spot;
        return true;
    }
    return false;
}

} // namespace

bool MeditationPlayer::Accepts(const Core::ActivityInfo& activity) const
{
    return activity.factoryName == TString(MeditationMiniGame::kFactoryName);
}

void MeditationPlayer::Begin(GameSession&)
{
    ResetTurns();
    mPace.reset();
    // The pace is rebuilt from the profile and the seed for every game.
    if (mProfile)
        mPace.emplace(*mProfile, GetSeed());
    // The count restarts, so the click number given to WriteFrameAt counts from the start of each
    // game.
    mClicks = 0;
}

MeditationMiniGame* MeditationPlayer::GetGame()
{
    return dynamic_cast<MeditationMiniGame*>(MiniGameDriver::GetMiniGame());
}

float MeditationPlayer::GetRelaxedLevel() const
{
    MeditationMiniGame* game = GetGame();
    return game != nullptr ? game->GetRelaxedLevel() : 0.0f;
}

void MeditationPlayer::WriteFrameAt(int click, const std::filesystem::path& path)
{
    mFrameAtClick = click;
    mFramePath = path;
}

StressingThought* MeditationPlayer::Choose(MeditationMiniGame& game, TVec2& point) const
{
    // due is the larger of the aim's shortest catch interval and the reaction time.
    const uint32_t due = std::max(game.GetCatchIntervals().Get(mAim).minMs, kReactionMs);
    StressingThought* best = nullptr;
    for (StressingThought* thought : game.GetSpawner().GetStressing()) {
        if (!thought->IsInputEnabled() || !thought->GetSprite()->IsVisible())
            continue;
        const bool eating =
            thought->GetStateMachine().IsInState(SpaMeditation::StressingEatingState::Instance());
        // A slow player may click a thought of any age. An eating thought becomes clickable once
        // it reaches kReactionMs, even before it is due.
        const bool ready = thought->GetAgeMs() >= (IsSlow() ? 0u : due);
        if (!ready && !(eating && thought->GetAgeMs() >= kReactionMs))
            continue;
        TVec2 spot;
        if (!FreeSpot(game, *thought, spot))
            continue;
        // The full player takes the oldest due (before it eats); the slow one, with a move
        // every two seconds, the youngest (the best window still open).
        const bool better = best == nullptr || (IsSlow() ? thought->GetAgeMs() < best->GetAgeMs()
                                                         : thought->GetAgeMs() > best->GetAgeMs());
        // The comparison is strict, so among thoughts of equal age the first one found is kept.
        if (better) {
            best = thought;
            point = spot;
        }
    }
    return best;
}

StressingThought* MeditationPlayer::ChoosePaced(MeditationMiniGame& game, int64_t nowMs,
                                                TVec2& point)
{
    StressingThought* best = nullptr;
    bool bestEating = false;
    int64_t bestSeen = 0;
    for (StressingThought* thought : game.GetSpawner().GetStressing()) {
        if (!thought->IsInputEnabled() || !thought->GetSprite()->IsVisible())
            continue;
        if (!mPace->Noticed(thought, nowMs))
            continue;
        const bool eating =
            thought->GetStateMachine().IsInState(SpaMeditation::StressingEatingState::Instance());
        const int64_t seen = mPace->SeenFor(thought, nowMs);
        // Eating beats not eating, and among equals the one seen longer wins. For example, with an
        // eating best seen for 500 ms, a non-eating thought is skipped and an eating one seen for
        // 600 ms replaces it.
        if (best != nullptr &&
            (bestEating ? !eating || seen <= bestSeen : !eating && seen <= bestSeen))
            continue;
        TVec2 spot;
        // The free spot is checked after ranking, so a higher-ranked thought with no free spot
        // leaves best unchanged.
        if (!FreeSpot(game, *thought, spot))
            continue;
        best = thought;
        bestEating = eating;
        bestSeen = seen;
        point = spot;
    }
    return best;
}

bool MeditationPlayer::Turn(GameSession& session, int64_t activityMs)
{
    MeditationMiniGame* game = GetGame();
    if (game == nullptr || !game->IsPlayStarted() || game->IsTimeUpShown() || !game->IsPlaying() ||
        GameSession::FindShownOnTop(kGameWindow) == nullptr)
        return false;
    TVec2 point;
    if (mPace) {
        // With nothing to click, or a pace that does not allow an action yet, no click is made;
        // Acted is recorded before the click.
        if (ChoosePaced(*game, activityMs, point) == nullptr || !mPace->MayAct(activityMs))
            return false;
        mPace->Acted(activityMs);
        // Aim applies the profile's aiming error to the screen point.
        session.Click(mPace->Aim(ToScreen(*game, point)));
    } else {
        if (Choose(*game, point) == nullptr)
            return false;
        // IsTurnDue is asked only once a target exists.
        if (!IsTurnDue(activityMs))
            return false;
        session.Click(ToScreen(*game, point));
    }
    ++mClicks;
    // A frame is written only at exactly the chosen click, and only when a path was given.
    if (mClicks == mFrameAtClick && !mFramePath.empty())
        session.WriteFrame(mFramePath);
    if (mClickReport)
        mClickReport(mClicks);
    return true;
}

ActivityResult MeditationPlayer::Result() const
{
    ActivityResult result;
    MeditationMiniGame* game = GetGame();
    if (game == nullptr || !game->AreResultsShown()) {
        result.error = "no results of the meditation show";
        return result;
    }
    result.finished = true;
    result.score = game->GetRelaxedLevel();
    result.minimumScore = game->GetMinimumScore();
    // No expert target is read for this game, so 0 is reported.
    result.expertScore = 0.0f;
    result.rank = game->GetResultRank();
    return result;
}

} // namespace YOLT::Velmora
