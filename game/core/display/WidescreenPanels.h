#pragma once

// The side panels of a fitted screen: the picture "common/screens/full_screen" stretched
// over the left border of the play area (x 0 to the transform's offset) and, mirrored,
// over the right one (800 - offset to 800), at full height. An activity makes them when
// its transform scales the play area and drops them at scale 1; it draws them right
// after its background. Without the picture nothing is drawn.
//
// Main thread only.

#include "engine/graphics/DrawState.h"

#include <memory>

class TTexture;

namespace YOLT::Core {

class ScreenTransform;

class WidescreenPanels
{
public:
    static constexpr const char* kPicture = "common/screens/full_screen";

    // Panels for transform as it stands now.
    explicit WidescreenPanels(const ScreenTransform& transform);

    // The left panel, then the right one; nothing without the picture.
    void Draw();

    bool HasPicture() const { return mTexture != nullptr; }
    const DrawState& GetLeft() const { return mLeft; }
    const DrawState& GetRight() const { return mRight; }
    const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }

private:
    std::shared_ptr<TTexture> mTexture;
    DrawState mLeft;
    DrawState mRight;
};

} // namespace YOLT::Core
