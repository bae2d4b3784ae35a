/*
 * Places one colour slot on a wheel and shows its state with textures, a tinted paint child and an
 * optional glow. Update recomputes its position in activity space from the container. SetFull and
 * SetEmpty change the textures, the flags and the glow together.
 */
#include "game/minigames/mixer/Slot.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/WheelContainer.h"

#include <cmath>

namespace YOLT::MixerMinigame {

namespace {

const TColor kGlowColour(1.0f, 1.0f, 0.75f, 1.0f);
// The glow draws behind the slot's picture.
constexpr int kGlowLayer = -1;

} // namespace

Slot::Slot(MixerWorld& world, const TString& slotTexture, WheelContainer& container,
           float slotAngle, float distance)
    : Entity(TSprite::Create(0, world.GetActivity().GetTexture(slotTexture))), mWorld(world),
      mEmptyTexture(world.GetActivity().GetTexture(slotTexture)),
      mCorrectTexture(world.GetActivity().GetTexture(kCorrectTexture)),
      mPaintEmptyTexture(world.GetActivity().GetTexture(kPaintEmptyTexture)),
      mPaintFullTexture(world.GetActivity().GetTexture(kPaintFullTexture)), mContainer(container),
      mSlotAngle(slotAngle), mDistance(distance)
{
    // The glow is built from the empty slot picture. When the activity gives no glow texture, the
    // slot has no glow and IsGlowShown stays false.
    if (std::shared_ptr<TTexture> glow = world.GetActivity().GetGlowTexture(
            mEmptyTexture, kGlowRadius, kGlowColour, kGlowStrength, 1)) {
        mGlow = TSprite::Create(kGlowLayer, glow);
        mGlow->SetVisible(false);
        GetSprite()->AddChild(mGlow);
    }
    mPaint = AddChild(std::make_unique<Entity>(TSprite::Create(0, mPaintEmptyTexture)));
    // This is the slot's spot in the container's space: a distance of 100 at angle 0 gives (100,
    // 0).
    SetPosition(TVec3(distance * std::cos(slotAngle), distance * std::sin(slotAngle), 1.0f));
}

Slot::~Slot() = default;

void Slot::Update()
{
    // A container at (400, 300) turned 0, with a slot angle of pi/2 and a distance of 100, puts
    // the slot at (400, 400).
    const float angle = mContainer.GetAngle() + mSlotAngle;
    const TVec3 centre = mContainer.GetPosition();
    mWorldX = std::cos(angle) * mDistance + centre.x;
    mWorldY = std::sin(angle) * mDistance + centre.y;
}

void Slot::SetColour(const TString& name)
{
    TColor colour;
    // A name with no secondary RGBA, a primary for instance, leaves both the tint and the colour
    // unchanged.
    if (!mWorld.GetColorTable().GetSecondaryRgba(name, colour))
        return;
    mPaint->GetSprite()->SetTint(colour);
    mColour = name;
}

void Slot::SetFull()
{
    GetSprite()->SetTexture(mCorrectTexture);
    mPaint->GetSprite()->SetTexture(mPaintFullTexture);
    SetFilled(true);
}

void Slot::SetEmpty()
{
    GetSprite()->SetTexture(mEmptyTexture);
    mPaint->GetSprite()->SetTexture(mPaintEmptyTexture);
    SetFilled(false);
}

void Slot::SetFilled(bool filled)
{
    mFilled = filled;
    // Filled and correct are only ever set here, and always to the same value.
    mCorrect = filled;
    if (mGlow)
        mGlow->SetVisible(filled);
}

bool Slot::IsGlowShown() const
{
    return mGlow && mGlow->IsVisible();
}

bool Slot::IsHitAt(const TVec2& point) const
{
    return GetSprite()->HitTest(point, GetParentWorldMatrix(), -1, 0);
}

} // namespace YOLT::MixerMinigame
