/*
 * Builds a glow sprite and its animator from the kind's animations script and mirrors the
 * station's highlight sprite into it. The loop is played or stopped on request. The station must
 * already have its picture and highlight sprite, because the constructor reads both. Tick drives
 * the animation forward, and Refresh takes a new picture of the station into the glow.
 */
#include "game/spa/stations/kinds/StationPulse.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

StationPulse::StationPulse(Station& station) : mStation(station)
{
    // The path is the stations folder, the kind's folder name, a slash and the animations script
    // name.
    const TString script = TString(Station::kStationsFolder) + station.GetFolderName() + "/" +
                           Station::kAnimationsScript;
    Core::CreateSpriteAnimator(mSprite, mAnimated, mAnimator, script, Station::kPulseTable,
                               station.GetHighlightSprite()->GetTexture(), 0.0f, 0.0f);
    mSprite->SetLayer(-1);
    Refresh();
    // Hidden only after Refresh, which keeps whatever visibility the sprite had, so the pulse
    // stays hidden until Start.
    mSprite->SetVisible(false);
    Station::AttachSprite(mSprite, station.GetSprite().get());
}

StationPulse::~StationPulse()
{
    if (TSprite* parent = mSprite->GetParent())
        parent->RemoveChild(mSprite.get());
}

void StationPulse::Refresh()
{
    const std::shared_ptr<TSprite>& highlight = mStation.GetHighlightSprite();
    mSprite->SetTexture(highlight->GetTexture());
    // Visibility is saved around the draw-state copy, so a running pulse stays shown and a stopped
    // one stays hidden.
    const bool visible = mSprite->IsVisible();
    mSprite->GetDrawState() = highlight->GetDrawState();
    mSprite->SetVisible(visible);
    // Called last, so the animator works from the new texture and draw state.
    mAnimator->RecaptureTarget();
}

void StationPulse::Start()
{
    mAnimator->SetRepeatCount(0);
    // When MakeGlow gives no texture, the highlight's texture set by Refresh stays.
    if (std::shared_ptr<TTexture> glow = mStation.MakeGlow())
        mSprite->SetTexture(glow);
    mSprite->SetVisible(true);
    mAnimator->Play();
}

void StationPulse::Stop()
{
    mAnimator->Rewind();
    mSprite->SetVisible(false);
}

void StationPulse::Tick()
{
    mAnimator->Tick();
}

bool StationPulse::IsPlaying() const
{
    return mAnimator->IsPlaying();
}

} // namespace YOLT::Velmora
