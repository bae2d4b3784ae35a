/*
 * Builds the two border panels once, from the transform's offset at construction, and draws one
 * picture twice with them.
 */
#include "game/core/display/WidescreenPanels.h"

#include "engine/graphics/TTexture.h"
#include "game/core/display/ScreenTransform.h"

namespace YOLT::Core {

namespace {

// A panel offset wide and the picture's height, its top left corner at x.
DrawState MakePanel(float scaleX, float x, int flags)
{
    // Origin (0, 0) with kUseOrigin puts the picture's top left corner at x, not its centre.
    DrawState state(TVec2(x, 0.0f), 1.0f, 1.0f, flags | DrawState::kUseOrigin);
    state.matrix.Scale(scaleX, 1.0f);
    state.origin = TVec2(0.0f, 0.0f);
    return state;
}

} // namespace

WidescreenPanels::WidescreenPanels(const ScreenTransform& transform)
    : mTexture(TTexture::Get(kPicture))
{
    if (mTexture == nullptr || mTexture->GetWidth() <= 0)
        return;
    const float offset = static_cast<float>(transform.GetOffset());
    // The picture is squeezed to exactly offset pixels wide: offset 100 over a 200-pixel picture
    // gives 0.5. A missing or zero-width picture leaves both panels default-built.
    const float scaleX = offset / static_cast<float>(mTexture->GetWidth());
    mLeft = MakePanel(scaleX, 0.0f, 0);
    // The right panel starts at 800 - offset, 700 for offset 100, and is mirrored.
    mRight = MakePanel(scaleX, ScreenTransform::kLogicalWidth - offset, DrawState::kMirrorX);
}

void WidescreenPanels::Draw()
{
    if (mTexture == nullptr)
        return;
    mTexture->Draw(mLeft);
    mTexture->Draw(mRight);
}

} // namespace YOLT::Core
