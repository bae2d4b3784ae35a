/*
 * Composes a customer's current body and head frames into one new texture. Each shown frame is
 * placed by subtracting its anchor from its sprite's position. The bounding box of all frames sets
 * the texture's size and the snapshot's origin. Each frame is then alpha-composited at its offset
 * from the box's top left, body first, so the head lies over it.
 */
#include "game/spa/customers/kinds/FigureSnapshot.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/graphics/TextureManager.h"
#include "game/spa/customers/CustomerFigure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace YOLT::Velmora {
namespace {

// One shown frame: its sheet, its rectangle there, and where its top left lies under
// the root.
struct Part
{
    std::shared_ptr<TAnimatedTexture> sheet;
    TRect frame;
    int x = 0;
    int y = 0;
};

bool ShownPart(const TAnimatedSprite& sprite, Part& part)
{
    const std::shared_ptr<TAnimatedTexture>& sheet = sprite.GetAnimation();
    const int index = sprite.GetCurrentFrame();
    // A hidden sprite, a missing sheet or a frame index outside the sheet gives no part.
    if (!sprite.IsVisible() || sheet == nullptr || index < 0 || index >= sheet->GetFrameCount())
        return false;
    part.sheet = sheet;
    part.frame = sheet->GetFrameRect(index);
    // An empty frame rectangle would add nothing to the picture.
    if (part.frame.IsEmpty())
        return false;
    const TVec2 anchor = sheet->GetFrameAnchor(index);
    const TVec2 at = sprite.GetPosition();
    // Positions are rounded to whole pixels: a sprite at x 100.6 with anchor 40.2 gives 60.4,
    // stored as 60.
    part.x = static_cast<int>(std::lround(at.x - anchor.x));
    part.y = static_cast<int>(std::lround(at.y - anchor.y));
    return true;
}

} // namespace

FigureSnapshot FigureSnapshot::Take(const CustomerFigure& figure)
{
    std::vector<Part> parts;
    // One Part is reused; push_back stores a copy, so filling it again for the head leaves the
    // body entry intact.
    Part part;
    if (ShownPart(figure.GetBody(), part))
        parts.push_back(part);
    if (ShownPart(figure.GetHead(), part))
        parts.push_back(part);
    FigureSnapshot snapshot;
    // With nothing shown, the texture stays null and the origin keeps its default.
    if (parts.empty())
        return snapshot;
    int left = parts[0].x;
    int top = parts[0].y;
    int right = left;
    int bottom = top;
    for (const Part& shown : parts) {
        left = std::min(left, shown.x);
        top = std::min(top, shown.y);
        // Example: a body at 0,0 sized 80x120 and a head at 10,-30 sized 60x50 give left 0, top
        // -30, right 80 and bottom 120, an 80x150 texture.
        right = std::max(right, shown.x + shown.frame.right - shown.frame.left);
        bottom = std::max(bottom, shown.y + shown.frame.bottom - shown.frame.top);
    }
    snapshot.texture = TTexture::Create(right - left, bottom - top, true);
    // If the texture cannot be made, the snapshot comes back with a null texture.
    if (snapshot.texture == nullptr)
        return snapshot;
    snapshot.origin = TVec2(static_cast<float>(left), static_cast<float>(top));
    const Core::Texture::TextureManager& filters = Core::Texture::TextureManager::Instance();
    // Offsets are taken from the box's top left, so the top-left-most part lands at 0,0.
    for (const Part& shown : parts)
        filters.AlphaComposite(shown.sheet, snapshot.texture, shown.frame, shown.x - left,
                               shown.y - top, true, Core::Texture::CompositeMode::Normal);
    return snapshot;
}

} // namespace YOLT::Velmora
