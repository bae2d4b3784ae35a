/*
 * Draws a customer's hearts as child entities and turns value changes into heart visibility and
 * animations. BuildHearts adds tinted hearts, while SetValue and Shake only record what is wanted.
 * Update then compares mValue with mShownValue to explode, show or hide hearts. If the bar's own
 * sprite is hidden, Update changes visibility only and sets mAnimationsDeferred. The first Update
 * that finds the bar shown again calls StartDeferredAnimations before anything else.
 */
#include "game/spa/customers/CustomerLiveBar.h"

#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/entity/EntityHost.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace YOLT::Velmora {
namespace {

TAnimatedSprite* HeartSprite(const Core::Entity& heart)
{
    return SpriteCast<TAnimatedSprite>(heart.GetSprite()).get();
}

} // namespace

// An empty sprite of its own: an entity without one would not draw its hearts.
CustomerLiveBar::CustomerLiveBar() : Entity(TSprite::Create(0)), mColour(1.0f, 0.0f, 0.0f, 1.0f) {}

void CustomerLiveBar::BuildHearts(size_t count, const TColor& colour)
{
    mColour = colour;
    const Core::EntityHost* host = GetHost();
    // With no host the hearts get no texture, but they are still made, tinted and placed.
    std::shared_ptr<TAnimatedTexture> animation =
        host != nullptr ? host->GetAnimatedTexture(kHeartAnimation) : nullptr;
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
        if (animation != nullptr)
            sprite->SetTexture(animation);
        sprite->SetTint(colour);
        auto heart = std::make_unique<Core::Entity>(sprite);
        // Heart i stands at x = 14 × i, so the third heart (i = 2) is at 28.
        heart->SetPosition(TVec3(kHeartSpacing * static_cast<float>(i), 0.0f, 0.0f));
        mHearts.push_back(AddChild(std::move(heart)));
    }
}

void CustomerLiveBar::SetValue(float value)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
}

TAnimatedSprite* CustomerLiveBar::GetHeartSprite(size_t index) const
{
    return index < mHearts.size() ? HeartSprite(*mHearts[index]) : nullptr;
}

int CustomerLiveBar::ShownCount(float value) const
{
    // Truncates, so a partial heart is not shown: 3 hearts at 0.5 give trunc(1.5) = 1.
    return static_cast<int>(std::trunc(static_cast<float>(mHearts.size()) * value));
}

bool CustomerLiveBar::IsShown() const
{
    const std::shared_ptr<TSprite> sprite = GetSprite();
    return sprite != nullptr && sprite->IsVisible();
}

void CustomerLiveBar::Update()
{
    if (mAnimationsDeferred && IsShown())
        StartDeferredAnimations();
    // An unchanged value returns here, so animations already playing are not restarted on every
    // update.
    if (mHearts.empty() || mValue == mShownValue)
        return;
    const bool animate = IsShown();
    mAnimationsDeferred = !animate;
    const int lo = ShownCount(mValue);
    const int hi = ShownCount(mShownValue);
    for (size_t i = 0; i < mHearts.size(); ++i) {
        const int index = static_cast<int>(i);
        TAnimatedSprite* sprite = HeartSprite(*mHearts[i]);
        // The hearts from the new count up to the old one are the ones just lost. For 3 hearts
        // falling from 1.0 to 0.5, lo = 1 and hi = 3, so hearts 1 and 2 explode and heart 0 plays
        // "Idle". When the value rises, lo > hi and this branch is not taken.
        if (lo < hi && index >= lo && index < hi) {
            // Unseen, the explosion is left out and the heart goes at once.
            mHearts[i]->SetVisible(animate);
            if (animate)
                sprite->Play("Explode");
        } else {
            mHearts[i]->SetVisible(index < lo);
            if (animate)
                sprite->Play("Idle");
        }
    }
    mShownValue = mValue;
    // A change ends the shake, so Shake(true) must be called again for the new last heart.
    mShaking = false;
}

void CustomerLiveBar::StartDeferredAnimations()
{
    mAnimationsDeferred = false;
    const int shown = ShownCount(mShownValue);
    for (size_t i = 0; i < mHearts.size(); ++i) {
        const int index = static_cast<int>(i);
        // A heart lost while hidden exploded unseen: it stays out of sight.
        mHearts[i]->SetVisible(index < shown);
        if (index < shown)
            HeartSprite(*mHearts[i])->Play(mShaking && index == shown - 1 ? "Shake" : "Idle");
    }
}

void CustomerLiveBar::Shake(bool on)
{
    const int shown = ShownCount(mValue);
    // While deferred, only the flag is kept; StartDeferredAnimations later plays "Shake" from it.
    if (on != mShaking && shown > 0 && !mAnimationsDeferred)
        HeartSprite(*mHearts[static_cast<size_t>(shown - 1)])->Play(on ? "Shake" : "Idle");
    mShaking = on;
}

void CustomerLiveBar::SetColour(const TColor& colour)
{
    mColour = colour;
    for (Core::Entity* heart : mHearts)
        HeartSprite(*heart)->SetTint(colour);
}

} // namespace YOLT::Velmora
