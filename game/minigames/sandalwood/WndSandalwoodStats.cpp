#include "game/minigames/sandalwood/WndSandalwoodStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowAnim.h"
#include "game/minigames/sandalwood/Sandalwood.h"

namespace YOLT::SandalwoodMinigame {

namespace {

} // namespace

// Fills the catching minigame's results window from a finished Sandalwood play: the win or loss
// line, the completed orders, the reward per combo, the incense gained, the crown and the mentor's
// picture. It opens with an animation and takes focus.
void WndSandalwoodStats::PostChildrenInit(const TWindowStyle& style)
{
    WndEndOfGameStats::PostChildrenInit(style);
    StartAnim(kAnimationMs, true, true, false);
    if (TWindowAnim* anim = GetAnimTask())
        anim->StartWithTurns();
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
}

bool WndSandalwoodStats::FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float&)
{
    // Any minigame that is not a Sandalwood leaves the window unfilled and returns false.
    auto* game = Core::KindCast<Sandalwood>(&minigame);
    if (game == nullptr || !game->IsKindOf(&Sandalwood::TypeId))
        return false;
    SetStatText("txtTitle", TPlatform::LocalText("dialog_sublevel_stats_title"));
    // Rank 2 or above (the minimum score reached) shows the win line and anything lower shows the
    // loss line; only rank 3 also gets the crown.
    SetStatText("txtStageCompletion", TPlatform::LocalText(rank >= 2 ? "you_won" : "you_lose"));
    SetStatText("txtCorrect", TString::Printf("%d", game->GetCompletedCommands()));
    SetStatText("txtMultiplier", TString::Printf("x %d", game->GetRewardPerCombo()));
    // The float score is truncated toward zero, so 37.9 shows as "x 37".
    SetStatText("txtIncense",
                TString::Printf("x %d", static_cast<int>(game->GetScore().GetScore())));
    ShowCrown(rank == 3);
    SetMentorPicture(game->GetMentorTexture(), game->GetMentorX(), game->GetMentorY());
    return true;
}

} // namespace YOLT::SandalwoodMinigame
