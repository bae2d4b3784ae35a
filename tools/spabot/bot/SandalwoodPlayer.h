#pragma once

// The catching minigame's player (an ActivityPlayer): while the play runs and the game
// window is on top, each turn it looks for the falling product that matches the
// mentor's next unlit icon and is nearest the basket, predicts where it crosses the
// basket's height (fruits fall straight, flowers drift by their speed) and moves the
// mouse there; with nothing wanted in the air it steps the gardener out of the way of
// the product about to land. A slow player moves once every ActivityPlayer::kSlowTurnMs.
// Its result is the score against the tier's targets once the results show.

#include "engine/ui/window/TPoint.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/minigames/sandalwood/Basket.h"
#include "game/minigames/sandalwood/GardenerJade.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/Sandalwood.h"
#include "game/minigames/sandalwood/TreeProduct.h"
#include "tools/support/session/ActivityPlayer.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace YOLT::Velmora {

class SandalwoodPlayer final : public YOLT::Velmora::ActivityPlayer
{
public:
    static constexpr const char* kGameWindow = "game";

    bool Accepts(const YOLT::Core::ActivityInfo& activity) const override
    {
        return activity.factoryName == TString(YOLT::SandalwoodMinigame::Sandalwood::kFactoryName);
    }

    void Begin(YOLT::Velmora::GameSession&) override
    {
        ResetTurns();
        mMoves = 0;
    }

    bool Turn(YOLT::Velmora::GameSession& session, int64_t activityMs) override
    {
        using namespace YOLT::SandalwoodMinigame;
        Sandalwood* game = GetGame();
        if (game == nullptr || !game->IsPlayStarted() || game->IsTimeUpShown() ||
            game->GetGardener() == nullptr || game->GetMentor() == nullptr ||
            game->GetBasket() == nullptr ||
            YOLT::Velmora::GameSession::FindShownOnTop(kGameWindow) == nullptr)
            return false;
        if (!IsTurnDue(activityMs))
            return false;
        const float x = Aim(*game);
        session.MouseMove(TPoint{static_cast<int>(x), 400});
        ++mMoves;
        if (mMoves == mFrameAtMove && !mFramePath.empty())
            session.WriteFrame(mFramePath);
        return true;
    }

    YOLT::Velmora::ActivityResult Result() const override
    {
        YOLT::Velmora::ActivityResult result;
        YOLT::SandalwoodMinigame::Sandalwood* game = GetGame();
        if (game == nullptr || !game->AreResultsShown()) {
            result.error = "no results of the sandalwood grove show";
            return result;
        }
        result.finished = true;
        result.score = game->GetScore().GetScore();
        result.minimumScore = game->GetScore().GetMinimumScore();
        result.expertScore = game->GetScore().GetExpertScore();
        result.rank = game->GetResultRank();
        return result;
    }

    int GetMoves() const { return mMoves; }
    // Writes a frame of the play to path at the move-th move.
    void WriteFrameAt(int move, const std::filesystem::path& path)
    {
        mFrameAtMove = move;
        mFramePath = path;
    }

    static YOLT::SandalwoodMinigame::Sandalwood* GetGame()
    {
        return dynamic_cast<YOLT::SandalwoodMinigame::Sandalwood*>(
            YOLT::Velmora::MiniGameDriver::GetMiniGame());
    }

private:
    // Where the product crosses the basket's height (its rim, well above her feet).
    static float Landing(const YOLT::SandalwoodMinigame::TreeProduct& product, float rimY)
    {
        const TVec3 at = product.GetPosition();
        const TVec3 velocity = product.GetVelocity();
        if (velocity.y <= 0.0f || product.GetKind() != 2)
            return at.x;
        return at.x + velocity.x * std::max(rimY - at.y, 0.0f) / velocity.y;
    }

    static float Aim(YOLT::SandalwoodMinigame::Sandalwood& game)
    {
        using namespace YOLT::SandalwoodMinigame;
        GardenerJade& gardener = *game.GetGardener();
        // The basket as the screen shows it (the catch measures the same box).
        TRect box;
        game.GetBasket()->GetBounds(box, game.GetBasket()->GetParentWorldMatrix());
        const float rimY = static_cast<float>(box.top);
        const float basketOffset =
            static_cast<float>(box.left + box.right) * 0.5f - gardener.GetPosition().x;
        const std::vector<ProductId> wanted = game.GetMentor()->GetWantedIds();
        const TreeProduct* best = nullptr;
        for (const TreeProduct* product : game.GetProducts()) {
            if (product->GetPosition().y > rimY + 20.0f)
                continue; // already below the rim
            if (std::find(wanted.begin(), wanted.end(), product->GetId()) == wanted.end())
                continue;
            if (best == nullptr || product->GetPosition().y > best->GetPosition().y)
                best = product;
        }
        if (best != nullptr)
            return Landing(*best, rimY) - basketOffset;
        // Nothing wanted: keep clear of the lowest unwanted product.
        const TreeProduct* lowest = nullptr;
        for (const TreeProduct* product : game.GetProducts())
            if (lowest == nullptr || product->GetPosition().y > lowest->GetPosition().y)
                lowest = product;
        const float x = gardener.GetPosition().x;
        if (lowest != nullptr && std::fabs(Landing(*lowest, rimY) - x) < 80.0f)
            return x < 400.0f ? x + 160.0f : x - 160.0f;
        return x;
    }

    int mMoves = 0;
    int mFrameAtMove = -1;
    std::filesystem::path mFramePath;
};

} // namespace YOLT::Velmora
