#pragma once

// The catching minigame's player (an ActivityPlayer): while the play runs and the game
// window is on top, each turn it looks at the screen (GroveScreen: nothing the screen
// does not show) for the falling product that matches one of the mentor's dark icons and
// is nearest the basket, predicts where it crosses the
// basket's height (fruits fall straight, flowers drift by their speed) and moves the
// mouse there; with nothing wanted in the air it steps the gardener out of the way of
// the product about to land. A slow player moves once every ActivityPlayer::kSlowTurnMs.
// Its result is the score against the tier's targets once the results show.
//
// A human-paced player (SetProfile) moves only when its pace allows, heeds a product
// only once it has had it in sight for its reaction time, and the mouse lands off its
// aim by its aim's error.

#include "engine/ui/window/TPoint.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/minigames/sandalwood/Basket.h"
#include "game/minigames/sandalwood/GardenerJade.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/Sandalwood.h"
#include "game/minigames/sandalwood/TreeProduct.h"
#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/spabot/bot/minigames/GroveScreen.h"
#include "tools/support/session/ActivityPlayer.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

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
        mPace.reset();
        if (mProfile)
            mPace.emplace(*mProfile, GetSeed());
    }

    // Plays at a person's pace from the next play on (none: the bot's own pace).
    void SetProfile(std::optional<HumanProfile> profile) { mProfile = std::move(profile); }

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
        GroveScreen screen = GroveScreen::Look(*game);
        if (mPace) {
            std::erase_if(screen.products, [&](const GroveScreen::Product& product) {
                return !mPace->Noticed(product.identity, activityMs);
            });
            if (!mPace->MayAct(activityMs))
                return false;
            const float aimed = Aim(screen);
            if (std::fabs(aimed - screen.gardenerX) < 1.0f)
                return false;
            mPace->Acted(activityMs);
            session.MouseMove(TPoint{static_cast<int>(mPace->AimX(aimed)), 400});
            ++mMoves;
            return true;
        }
        const float x = Aim(screen);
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
        return KindCast<YOLT::SandalwoodMinigame::Sandalwood>(
            YOLT::Velmora::MiniGameDriver::GetMiniGame());
    }

private:
    // Where the product crosses the basket's height (its rim, well above her feet):
    // fruits fall straight, flowers drift as they move.
    static float Landing(const GroveScreen::Product& product, float rimY)
    {
        if (product.speedY <= 0.0f || product.id.kind != SandalwoodMinigame::ProductId::kFlower)
            return product.x;
        return product.x + product.speedX * std::max(rimY - product.y, 0.0f) / product.speedY;
    }

public:
    // Where the gardener goes for what the screen shows: under the lowest product a dark
    // icon asks for (still above the rim), or, with none, out of the way of the lowest
    // product about to land.
    static float Aim(const GroveScreen& screen)
    {
        const float rimY = screen.basketTop;
        const float basketOffset =
            (screen.basketLeft + screen.basketRight) * 0.5f - screen.gardenerX;
        const GroveScreen::Product* best = nullptr;
        for (const GroveScreen::Product& product : screen.products) {
            if (product.y > rimY + 20.0f)
                continue; // already below the rim
            if (std::find(screen.wanted.begin(), screen.wanted.end(), product.id) ==
                screen.wanted.end())
                continue;
            if (best == nullptr || product.y > best->y)
                best = &product;
        }
        if (best != nullptr)
            return Landing(*best, rimY) - basketOffset;
        const GroveScreen::Product* lowest = nullptr;
        for (const GroveScreen::Product& product : screen.products)
            if (lowest == nullptr || product.y > lowest->y)
                lowest = &product;
        const float x = screen.gardenerX;
        if (lowest != nullptr && std::fabs(Landing(*lowest, rimY) - x) < 80.0f)
            return x < 400.0f ? x + 160.0f : x - 160.0f;
        return x;
    }

private:
    std::optional<HumanProfile> mProfile;
    std::optional<HumanPace> mPace;
    int mMoves = 0;
    int mFrameAtMove = -1;
    std::filesystem::path mFramePath;
};

} // namespace YOLT::Velmora
