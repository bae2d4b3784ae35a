/*
 * Fills the meditation results window from the finished minigame and the player's record. After
 * the base setup, the window starts its animation and takes focus. FillStats rejects any other
 * minigame, then sets the title, headline, counts, reward, crown and mentor picture.
 */
#include "game/minigames/meditation/WndMeditationStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowAnim.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/minigames/meditation/MeditationMiniGame.h"

#include <cstdint>

namespace YOLT::SpaMeditation {

namespace {

const char* Headline(int32_t rank)
{
    if (rank == 3)
        return "you_won_expert";
    return rank == 2 ? "you_won" : "you_lose";
}

} // namespace

void WndMeditationStats::PostChildrenInit(const TWindowStyle& style)
{
    WndEndOfGameStats::PostChildrenInit(style);
    // Starts the window animation, lasting kAnimationMs, before the animation task is run with
    // turns.
    StartAnim(kAnimationMs, true, true, false);
    if (TWindowAnim* anim = GetAnimTask())
        anim->StartWithTurns();
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
}

bool WndMeditationStats::FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float&)
{
    // Any other minigame type fails the cast, so nothing is filled.
    auto* game = dynamic_cast<MeditationMiniGame*>(&minigame);
    if (game == nullptr)
        return false;
    SetStatText("txtTitle", TPlatform::LocalText("dialog_sublevel_stats_title"));
    // The headline follows the rank passed in; FillStats reads rank but does not change it.
    SetStatText("txtStageCompletion", TPlatform::LocalText(Headline(rank)));
    SetStatText("txtDreams", TString::Printf("%d", game->GetRelaxingDestroyed()));
    SetStatText("txtNightmares",
                TString::Printf("%d", static_cast<int>(game->GetScore().GetScore())));
    Core::BaseGame* base = Core::BaseGame::Instance();
    const int bonus = base != nullptr ? base->GetUserData().GetMeditationBonus() : 0;
    // The sum is cast to uint16_t before printing. For example, a bonus of 20 shows "$ 100".
    SetStatText("txtValue", TString::Printf("$ %d", static_cast<uint16_t>(kBaseValue + bonus)));
    // The crown appears only at rank 3.
    ShowCrown(rank == 3);
    SetMentorPicture(game->GetMentorTexture(), game->GetMentorX(), game->GetMentorY());
    return true;
}

} // namespace YOLT::SpaMeditation
