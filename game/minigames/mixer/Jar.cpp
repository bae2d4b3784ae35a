/*
 * Builds a jar with its tinted paint as a child and answers whether a point lies on it; SetColour
 * keeps the tint and the stored name in step.
 */
#include "game/minigames/mixer/Jar.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"

namespace YOLT::MixerMinigame {

Jar::Jar(MixerWorld& world)
    : Entity(TSprite::Create(0, world.GetActivity().GetTexture(kTexture))), mWorld(world)
{
    mPaint = AddChild(std::make_unique<Entity>(
        TSprite::Create(0, world.GetActivity().GetTexture(kPaintTexture))));
}

Jar::~Jar() = default;

void Jar::SetColour(const TString& name)
{
    TColor colour;
    // An unknown name returns before either the tint or mColour changes.
    if (!mWorld.GetColorTable().GetPrimaryRgba(name, colour))
        return;
    mPaint->GetSprite()->SetTint(colour);
    mColour = name;
}

bool Jar::IsHitAt(const TVec2& point) const
{
    return GetSprite()->HitTest(point, GetParentWorldMatrix(), -1, 0);
}

} // namespace YOLT::MixerMinigame
