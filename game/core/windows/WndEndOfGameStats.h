#pragma once

// The base of the minigames' result windows: a result window script names its window
// "WndEndOfGameStats" and the finished minigame hands it its result through FillStats.
// Not a window type itself: its subclasses are. It holds what they share: a crown over
// the window at the expert rank (hidden until ShowCrown), and the filling of a text
// child, whether a YoltText or a plain Text.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/activity/MiniGameResults.h"

#include <cstdint>
#include <memory>

class TSprite;

namespace YOLT::Core {

class WndEndOfGameStats : public TWindowIdentified<WndEndOfGameStats, TWindow, "WndEndOfGameStats">,
                          public MiniGameResults
{
public:
    // Fills the window's texts and pictures from the finished minigame, its result rank
    // and the value its StoreResult gave. The base fills nothing: false.
    bool FillStats(BaseMiniGame& minigame, int32_t& rank, float& value) override;
    // The child TImage "bmpMentor" shows picture at scale 1 at (x, y); nothing for an
    // empty name or without that child.
    void SetMentorPicture(const TString& picture, float x, float y);

    // The children, then the crown when it shows.
    void Draw() override;
    bool IsCrownShown() const;

    static constexpr const char* kCrownTexture = "common/crown.png";

protected:
    // Shows or hides the crown, drawn over the window's children at (100, 100) of the
    // screen; its picture is loaded the first time it shows.
    void ShowCrown(bool shown);
    // Sets the text of the YoltText or plain Text child named child; nothing without it.
    void SetStatText(const char* child, const TString& text);

private:
    std::shared_ptr<TSprite> mCrown;
};

} // namespace YOLT::Core
