/*
 * Begin reads the open dressing room's palettes once into a list of clicks. Each due Turn takes
 * the next entry and clicks the middle of its thumbnail or swatch box, and once the list is used
 * up it clicks the Done button and stops. Result checks that the room has closed and whether Done
 * closed it. The static helpers read the saved progress record and hash the heroine's picture so
 * runs can be compared.
 */
#include "tools/spabot/bot/minigames/CustomizePlayer.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/game/BaseGame.h"
#include "game/minigames/customization/CustomizeJadeGame.h"
#include "game/minigames/customization/DressItemPalette.h"
#include "tools/support/session/GameSession.h"

#include <memory>

namespace YOLT::Velmora {

using CustomizationMinigame::CustomizeJadeGame;

bool CustomizePlayer::Accepts(const Core::ActivityInfo& activity) const
{
    return activity.factoryName == TString(CustomizeJadeGame::kFactoryName);
}

void CustomizePlayer::Begin(GameSession&)
{
    ResetTurns();
    mClicks.clear();
    mNext = 0;
    mDoneClicked = false;
    // Without a current room the list stays empty, so the first Turn that finds a room goes
    // straight to Done.
    CustomizeJadeGame* game = GetGame();
    if (game == nullptr)
        return;
    for (int p = 0; p < game->GetPaletteCount(); ++p) {
        const auto* palette = game->GetPalette(p);
        if (palette == nullptr)
            continue;
        // The count check in the loop condition gives no iterations when a palette has 0 or 1
        // thumbnails.
        for (int k = 0; palette->GetThumbCount() > 1 && k < palette->GetThumbCount(); ++k)
            if (palette->IsThumbUnlocked(k))
                mClicks.push_back({p, true, k});
        for (int i = 0; i < palette->GetSwatchCount(); ++i)
            if (palette->IsSwatchUnlocked(i))
                mClicks.push_back({p, false, i});
    }
}

bool CustomizePlayer::Turn(GameSession& session, int64_t activityMs)
{
    CustomizeJadeGame* game = GetGame();
    if (game == nullptr || mDoneClicked || !GameSession::IsGameOnTop() || !IsTurnDue(activityMs))
        return false;
    if (mNext < mClicks.size()) {
        // The entry is used up even when its box is not shown, so a hidden item is skipped rather
        // than tried again.
        const Click& click = mClicks[mNext++];
        const auto* palette = game->GetPalette(click.palette);
        TRect box;
        const bool shown = click.thumb ? palette->GetThumbBounds(click.index, box)
                                       : palette->GetSwatchBounds(click.index, box);
        if (shown)
            session.Click(TPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        return true;
    }
    TWindow* done = GameSession::FindShownOnTop(kDoneButton);
    // Done is not shown yet; a later turn tries again.
    if (done == nullptr)
        return false;
    session.Click(*done);
    mDoneClicked = true;
    return true;
}

ActivityResult CustomizePlayer::Result() const
{
    ActivityResult result;
    // A room that is still the current activity has no result yet.
    if (GetGame() != nullptr) {
        result.error = "the dressing room is still open";
        return result;
    }
    result.finished = mDoneClicked;
    if (!mDoneClicked)
        result.error = "the dressing room closed before Done was clicked";
    return result;
}

CustomizeJadeGame* CustomizePlayer::GetGame()
{
    Core::ActivityManager* activities = GameSession::GetActivities();
    return activities != nullptr
               ? Core::KindCast<CustomizeJadeGame>(activities->GetCurrentActivity())
               : nullptr;
}

std::vector<uint8_t> CustomizePlayer::RecordBytes()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    // No game gives an empty byte list.
    return game != nullptr ? game->GetUserData().ToBytes() : std::vector<uint8_t>();
}

uint64_t CustomizePlayer::PictureChecksum()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    std::shared_ptr<TAnimatedTexture> model = game != nullptr ? game->GetJadeModel() : nullptr;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    // No model, or a failed lock, gives 0.
    if (model == nullptr || !model->Lock(pixels, pitch))
        return 0;
    // These are the 64-bit FNV-1a offset basis and prime. Each 32-bit pixel is XORed in whole
    // rather than byte by byte.
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < model->GetHeight(); ++y)
        for (int x = 0; x < model->GetWidth(); ++x) {
            // Rows step by pitch, so padding past the width is left out of the hash.
            hash ^= pixels[y * pitch + x];
            hash *= 1099511628211ull;
        }
    // Unlocked only after the whole picture has been read.
    model->Unlock();
    return hash;
}

} // namespace YOLT::Velmora
