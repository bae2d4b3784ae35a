/*
 * Builds the score gauge as an entity with four children in a row: two animated bars and two marks
 * that start hidden. SetTargetFill starts the target bar easing at once, while SetExpertFill only
 * stores the expert bar's target. Each Update starts the expert bar once both bars rest, and
 * reveals each mark when its bar is full and still. A mark's star burst goes into the gauge's own
 * particle system, placed from the gauge's and the mark's positions.
 */
#include "game/spa/ui/ScoreBar.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/sound/TSound.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/ui/AnimatedProgressBar.h"

namespace YOLT::Velmora {

namespace {

std::shared_ptr<TTexture> HostTexture(const Core::EntityHost* host, const char* name)
{
    // With no host the bars get a null texture, and TextureWidth then counts their width as 0 in
    // LayOut.
    return host != nullptr ? host->GetTexture(name) : nullptr;
}

std::unique_ptr<Core::Entity> MakeMark(const char* name)
{
    // Marks take their picture from the texture cache, not the host. Their top-left anchor makes
    // each position a left edge.
    std::shared_ptr<TSprite> sprite = TSprite::Create(0);
    sprite->SetTexture(TTexture::Get(name));
    auto mark = std::make_unique<Core::Entity>(std::move(sprite));
    mark->SetVisible(false);
    mark->SetAnchor(TVec2(0.0f, 0.0f));
    return mark;
}

float TextureWidth(const std::shared_ptr<TTexture>& texture)
{
    return texture ? static_cast<float>(texture->GetWidth()) : 0.0f;
}

float BarWidth(const AnimatedProgressBar& bar)
{
    return TextureWidth(bar.GetBarSprite()->GetTexture());
}

float MarkWidth(const Core::Entity& mark)
{
    return TextureWidth(mark.GetSprite()->GetTexture());
}

bool IsFullAndResting(const AnimatedProgressBar& bar)
{
    // The fraction is truncated, so only 1 or more counts as full; 0.99 becomes 0. A bar still
    // easing never counts.
    return static_cast<int>(bar.GetFraction()) >= 1 && !bar.IsAnimating();
}

} // namespace

ScoreBar::ScoreBar(Core::EntityHost* host, bool expertPartEnabled)
    : Identified(TSprite::Create(0)), mStars(std::make_unique<TLuaParticleSystem>()),
      mExpertPartEnabled(expertPartEnabled)
{
    SetHost(host);
    auto targetBar = std::make_unique<AnimatedProgressBar>(HostTexture(host, kTargetBar));
    auto expertBar = std::make_unique<AnimatedProgressBar>(HostTexture(host, kExpertBar));
    targetBar->SetAnchor(TVec2(0.0f, 0.0f));
    expertBar->SetAnchor(TVec2(0.0f, 0.0f));
    // After AddChild the entity tree owns the children; the raw pointers are kept only for access.
    mTargetBar = static_cast<AnimatedProgressBar*>(AddChild(std::move(targetBar)));
    mExpertBar = static_cast<AnimatedProgressBar*>(AddChild(std::move(expertBar)));
    mTargetMark = AddChild(MakeMark(kTargetMark));
    mExpertMark = AddChild(MakeMark(kExpertMark));
    LayOut();
}

// The bar lives in an activity's top layer; the activity clears its particle lists (which
// may list the star burst) before its layers go.
ScoreBar::~ScoreBar() = default;

void ScoreBar::LayOut()
{
    // For example, a 200-wide target bar, a 24-wide target mark and a 120-wide expert bar put the
    // target mark at 200, the expert bar at 224 and the expert mark at 344.
    const float targetWidth = BarWidth(*mTargetBar);
    const float expertX = targetWidth + MarkWidth(*mTargetMark);
    mTargetBar->SetPosition(TVec3(0.0f, 0.0f, 1.0f));
    mTargetMark->SetPosition(TVec3(targetWidth, 0.0f, 1.0f));
    mExpertBar->SetPosition(TVec3(expertX, 0.0f, 1.0f));
    mExpertMark->SetPosition(TVec3(expertX + BarWidth(*mExpertBar), 0.0f, 1.0f));
}

void ScoreBar::SetTargetFill(float fraction)
{
    mTargetBar->SetTarget(fraction);
    // Only the target bar starts here; the expert bar waits for Update.
    mTargetBar->StartAnimation();
}

void ScoreBar::SetExpertFill(float fraction)
{
    mExpertBar->SetTarget(fraction);
}

void ScoreBar::Reset()
{
    // Setting 0 and finishing shows the empty bar at once and stops any easing, so Update finds
    // neither bar full.
    for (AnimatedProgressBar* bar : {mTargetBar, mExpertBar}) {
        bar->SetTarget(0.0f);
        bar->FinishNow();
    }
    mTargetMark->SetVisible(false);
    mExpertMark->SetVisible(false);
}

bool ScoreBar::IsTargetMarkShown() const
{
    return mTargetMark->GetSprite()->IsVisible();
}

bool ScoreBar::IsExpertMarkShown() const
{
    return mExpertMark->GetSprite()->IsVisible();
}

void ScoreBar::Update()
{
    // The mark's visibility is what limits it to appearing once; only Reset clears it.
    if (!IsTargetMarkShown() && IsFullAndResting(*mTargetBar))
        ShowMark(*mTargetMark, kTargetSound);
    if (!mExpertPartEnabled)
        return;
    // Called every frame while both bars rest. StartAnimation returns at once when the target is
    // already shown, so no new run begins.
    if (mExpertBar->GetTarget() > 0.0f && !mTargetBar->IsAnimating() && !mExpertBar->IsAnimating())
        mExpertBar->StartAnimation();
    if (!IsExpertMarkShown() && IsFullAndResting(*mExpertBar))
        ShowMark(*mExpertMark, kExpertSound);
}

void ScoreBar::ShowMark(Core::Entity& mark, const char* sound)
{
    mark.SetVisible(true);
    Core::EntityHost* host = GetHost();
    if (std::shared_ptr<TSound> played = host != nullptr ? host->GetSound(sound) : nullptr)
        played->Play(false);
    const TVec3 position = GetPosition();
    const TVec3 markPosition = mark.GetPosition();
    // The burst's x is gauge x + mark x + half the mark's width, and its y is the gauge's. For
    // example, 100 + 200 + 12 = 312.
    Core::SpawnParticleSystem(
        mStars.get(), kStars, true,
        TVec3(position.x + markPosition.x + MarkWidth(mark) * 0.5f, position.y, 1.0f));
}

void ScoreBar::Draw(DrawState parent)
{
    // A hidden gauge skips Entity::Draw, and with it every child.
    if (GetSprite()->IsVisible())
        Entity::Draw(parent);
}

} // namespace YOLT::Velmora
