/*
 * Keeps a marker's sprite showing its picture with the number written across it. The constructor
 * builds the picture once and registers a restore task that calls RebuildSprite again, and
 * SetNumber rebuilds it too. Each rebuild swaps only the texture, so the sprite object handed out
 * through GetSprite stays the same.
 */
#include "game/spa/decorations/Marker.h"

#include "engine/foundation/core/TTask.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/graphics/SpriteBuilders.h"

namespace YOLT::Velmora {

namespace {

// The restore-list task: after a restore the sprite is built anew.
class MarkerRebuild final : public TTask
{
public:
    explicit MarkerRebuild(Marker& marker) : mMarker(marker) {}
    bool DoTask() override
    {
        mMarker.RebuildSprite();
        return true;
    }

private:
    Marker& mMarker;
};

} // namespace

Marker::Marker(int number, const TString& imageName, const TColor& color)
    : mNumber(number), mSprite(TSprite::Create(1)), mImageName(imageName), mColor(color),
      mRestore(std::make_unique<MarkerRebuild>(*this))
{
    // mRestore is already set up by the member list at this point, so the task is registered
    // before this first build gives the sprite its texture.
    RebuildSprite();
}

Marker::~Marker() = default;

void Marker::SetNumber(int number)
{
    mNumber = number;
    RebuildSprite();
}

void Marker::RebuildSprite()
{
    const std::shared_ptr<TSprite> built =
        Core::CreateNumberedSprite(mImageName, mNumber, mColor.r, mColor.g, mColor.b, mColor.a);
    // When the numbered picture cannot be built, the sprite is left without a texture rather than
    // keeping the previous number's picture.
    mSprite->SetTexture(built != nullptr ? built->GetTexture() : nullptr);
}

} // namespace YOLT::Velmora
