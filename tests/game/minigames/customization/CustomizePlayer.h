#pragma once

// The dressing room's player (an ActivityPlayer): when the room opens it lists its
// clicks, palette by palette: every unlocked thumbnail (when there is more than one),
// then every unlocked swatch, and at the end "Done" (save and leave). Each turn is one
// click while the game window is on top (a slow player clicks every
// ActivityPlayer::kSlowTurnMs). Its result, once the room has closed, is the progress
// record's bytes and a checksum of the heroine's picture the game composed from them.

#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/game/BaseGame.h"
#include "game/minigames/customization/CustomizeJadeGame.h"
#include "game/minigames/customization/DressItemPalette.h"
#include "tools/support/session/ActivityPlayer.h"
#include "tools/support/session/GameSession.h"

#include <cstdint>
#include <vector>

namespace CustomizationTesting {

class CustomizePlayer final : public YOLT::Velmora::ActivityPlayer
{
public:
    static constexpr const char* kDoneButton = "customClose";

    bool Accepts(const YOLT::Core::ActivityInfo& activity) const override
    {
        return activity.factoryName ==
               TString(YOLT::CustomizationMinigame::CustomizeJadeGame::kFactoryName);
    }

    void Begin(YOLT::Velmora::GameSession&) override
    {
        ResetTurns();
        mClicks.clear();
        mNext = 0;
        mDoneClicked = false;
        auto* game = GetGame();
        if (game == nullptr)
            return;
        for (int p = 0; p < game->GetPaletteCount(); ++p) {
            const auto* palette = game->GetPalette(p);
            if (palette == nullptr)
                continue;
            for (int k = 0; palette->GetThumbCount() > 1 && k < palette->GetThumbCount(); ++k)
                if (palette->IsThumbUnlocked(k))
                    mClicks.push_back({p, true, k});
            for (int i = 0; i < palette->GetSwatchCount(); ++i)
                if (palette->IsSwatchUnlocked(i))
                    mClicks.push_back({p, false, i});
        }
    }

    // One click; false once "Done" was clicked or when no turn is due.
    bool Turn(YOLT::Velmora::GameSession& session, int64_t activityMs) override
    {
        auto* game = GetGame();
        if (game == nullptr || mDoneClicked || !YOLT::Velmora::GameSession::IsGameOnTop() ||
            !IsTurnDue(activityMs))
            return false;
        if (mNext < mClicks.size()) {
            const Click& click = mClicks[mNext++];
            const auto* palette = game->GetPalette(click.palette);
            TRect box;
            const bool shown = click.thumb ? palette->GetThumbBounds(click.index, box)
                                           : palette->GetSwatchBounds(click.index, box);
            if (shown)
                session.Click(TPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
            return true;
        }
        TWindow* done = YOLT::Velmora::GameSession::FindShownOnTop(kDoneButton);
        if (done == nullptr)
            return false;
        session.Click(*done);
        mDoneClicked = true;
        return true;
    }

    YOLT::Velmora::ActivityResult Result() const override
    {
        YOLT::Velmora::ActivityResult result;
        if (GetGame() != nullptr) {
            result.error = "the dressing room is still open";
            return result;
        }
        result.finished = mDoneClicked;
        if (!mDoneClicked)
            result.error = "the dressing room closed before Done was clicked";
        return result;
    }

    size_t GetClickCount() const { return mClicks.size(); }
    bool IsDoneClicked() const { return mDoneClicked; }

    static YOLT::CustomizationMinigame::CustomizeJadeGame* GetGame()
    {
        YOLT::Core::ActivityManager* activities = YOLT::Velmora::GameSession::GetActivities();
        return activities != nullptr
                   ? YOLT::Core::KindCast<YOLT::CustomizationMinigame::CustomizeJadeGame>(
                         activities->GetCurrentActivity())
                   : nullptr;
    }

    // The progress record's bytes.
    static std::vector<uint8_t> RecordBytes()
    {
        YOLT::Core::BaseGame* game = YOLT::Core::BaseGame::Instance();
        return game != nullptr ? game->GetUserData().ToBytes() : std::vector<uint8_t>();
    }

    // FNV-1a over the pixels of the heroine's picture as the game has it now (0: none).
    static uint64_t PictureChecksum()
    {
        YOLT::Core::BaseGame* game = YOLT::Core::BaseGame::Instance();
        std::shared_ptr<TAnimatedTexture> model = game != nullptr ? game->GetJadeModel() : nullptr;
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (model == nullptr || !model->Lock(pixels, pitch))
            return 0;
        uint64_t hash = 1469598103934665603ull;
        for (int y = 0; y < model->GetHeight(); ++y)
            for (int x = 0; x < model->GetWidth(); ++x) {
                hash ^= pixels[y * pitch + x];
                hash *= 1099511628211ull;
            }
        model->Unlock();
        return hash;
    }

private:
    struct Click
    {
        int palette;
        bool thumb;
        int index;
    };

    std::vector<Click> mClicks;
    size_t mNext = 0;
    bool mDoneClicked = false;
};

} // namespace CustomizationTesting
