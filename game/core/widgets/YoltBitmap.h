#pragma once

// The game's picture window (window type "YoltBitmap"): a still texture, or an animation
// (a name containing ".xml", played by its "DoAnim"), shown through a sprite, with an
// optional private colour-adjusted copy, and enter and loop animations
// (WidgetAnimations.h). Input passes through it.
//
// Style keys, beside the window's own:
//   "image"          the picture; "" none (the window then draws nothing)
//   "imageData"      {colormatrix = {...}}: the picture is copied and the copy's colours
//                    adjusted (ColorMatrix.h); the shared picture stays as it is
//   "alpha", "tint"  the picture's alpha (1) and tint ({r, g, b, a}, white)
//   "positionMatrix" {x, y, scaleX, scaleY, rotation}: the picture's placement
//   "enteranimation", "delay", "loopanimation", "fps"   (WidgetAnimations.h)
//   "scale"          uniform scale (1)
//   "w", "h"         the window's size; 0 takes the picture's
// then the window is placed by PlaceWindowFromTable. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/widgets/WidgetAnimations.h"

#include <memory>

class TAnimatedSprite;
class TTexture;

namespace YOLT::Core {

class YoltBitmap : public TWindowIdentified<YoltBitmap, TWindow, "YoltBitmap">
{
public:
    YoltBitmap();
    ~YoltBitmap() override;

    void Init(const TWindowStyle& style) override;
    void Draw() override;
    // The animations' next step; keeps running. Asks for a frame only when the picture
    // changed (an animation played, the animated picture showed another frame), so a
    // still picture costs no frames.
    bool Update() override;

    // Shows texture, making the picture sprite on first use. Both ask for a frame.
    // A window still without a size (its script gave none and no picture) takes the
    // picture's: a window of no size draws nothing.
    void SetTexture(std::shared_ptr<TTexture> texture);
    void SetScale(float s);

    // Null until a picture was set.
    const std::shared_ptr<TAnimatedSprite>& GetSprite() const { return mSprite; }
    WidgetAnimations& GetAnimations() { return mAnimations; }

private:
    void LoadImage(const TWindowStyle& style);
    void LoadImageData(const TWindowStyle& style);
    void FitSize(const TWindowStyle& style);

    std::shared_ptr<TAnimatedSprite> mSprite;
    WidgetAnimations mAnimations;
    int mShownFrame = -1; // the animated picture's frame at the last update
};

// The YoltBitmap named name below parent (parent itself included), else null.
YoltBitmap* FindYoltBitmap(const TString& name, TWindow* parent);

} // namespace YOLT::Core
