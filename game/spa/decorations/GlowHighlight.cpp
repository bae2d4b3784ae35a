/*
 * Keeps a hidden glow as a child sprite of a picture. MakeGlow asks the host for a glow of the
 * picture's current texture. Show fetches it again, so a picture whose texture changed gets a
 * matching glow.
 */
#include "game/spa/decorations/GlowHighlight.h"

#include "engine/foundation/math/TColor.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"

namespace YOLT::Velmora {

namespace {

std::shared_ptr<TTexture> MakeGlow(const TSprite& picture, Core::EntityHost* host)
{
    std::shared_ptr<TTexture> texture = picture.GetTexture();
    // With no host or no texture the result is null, which leaves the glow sprite without a
    // texture.
    if (host == nullptr || !texture)
        return nullptr;
    return host->GetGlowTexture(texture, GlowHighlight::kRadius, TColor(1.0f, 1.0f, 1.0f, 1.0f),
                                GlowHighlight::kStrength, GlowHighlight::kPasses);
}

} // namespace

GlowHighlight::GlowHighlight(const std::shared_ptr<TSprite>& picture, Core::EntityHost* host)
    : mPicture(picture), mHost(host)
{
    if (!mPicture)
        return;
    // The glow sprite is created even when MakeGlow gives null; layer -1 puts it behind the
    // picture.
    mGlow = TSprite::Create(-1, MakeGlow(*mPicture, mHost));
    mGlow->SetVisible(false);
    mPicture->AddChild(mGlow);
}

void GlowHighlight::Show()
{
    if (!mGlow)
        return;
    // If the new fetch fails, the earlier glow texture stays.
    if (std::shared_ptr<TTexture> glow = MakeGlow(*mPicture, mHost))
        mGlow->SetTexture(std::move(glow));
    mGlow->SetVisible(true);
}

void GlowHighlight::Hide()
{
    if (mGlow)
        mGlow->SetVisible(false);
}

bool GlowHighlight::IsShown() const
{
    // Without a picture this is always false.
    return mGlow && mGlow->IsVisible();
}

} // namespace YOLT::Velmora
