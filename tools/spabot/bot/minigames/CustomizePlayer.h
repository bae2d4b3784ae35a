#pragma once

// The dressing room's player (an ActivityPlayer): when the room opens it lists its
// clicks, palette by palette: every unlocked thumbnail (when there is more than one),
// then every unlocked swatch, and at the end "Done" (save and leave). Each turn is one
// click while the game window is on top (a slow player clicks every
// ActivityPlayer::kSlowTurnMs). Its result, once the room has closed, is finished when
// "Done" closed it; the progress record's bytes and a checksum of the heroine's picture
// the game composed from them tell what she wears.

#include "tools/support/session/ActivityPlayer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace YOLT::CustomizationMinigame {
class CustomizeJadeGame;
}

namespace YOLT::Velmora {

class CustomizePlayer final : public ActivityPlayer
{
public:
    static constexpr const char* kDoneButton = "customClose";

    bool Accepts(const Core::ActivityInfo& activity) const override;
    void Begin(GameSession& session) override;
    // One click; false once "Done" was clicked or when no turn is due.
    bool Turn(GameSession& session, int64_t activityMs) override;
    ActivityResult Result() const override;

    size_t GetClickCount() const { return mClicks.size(); }
    // Whether every item was clicked, so that the next turn clicks "Done".
    bool IsDressed() const { return mNext >= mClicks.size(); }
    bool IsDoneClicked() const { return mDoneClicked; }

    // The dressing room when it is the current activity, else null.
    static CustomizationMinigame::CustomizeJadeGame* GetGame();
    // The progress record's bytes.
    static std::vector<uint8_t> RecordBytes();
    // FNV-1a over the pixels of the heroine's picture as the game has it now (0: none).
    static uint64_t PictureChecksum();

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

} // namespace YOLT::Velmora
