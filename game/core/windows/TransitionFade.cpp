/*
 * Fades a sprite made from the old screen's snapshot. Begin creates the sprite, each Step lowers
 * its alpha by kStep, and IsDone reports completion once the alpha reaches kDoneAlpha.
 */
#include "game/core/windows/TransitionFade.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/sprite/TSprite.h"

namespace YOLT::Core {

bool TransitionFade::Begin(std::shared_ptr<TTexture> snapshot)
{
    mSprite = TSprite::Create(0, std::move(snapshot));
    mSprite->SetFlags(mSprite->GetFlags() | DrawState::kUseOrigin);
    return true;
}

void TransitionFade::Draw(const DrawState& state)
{
    if (mSprite != nullptr)
        mSprite->Draw(state);
}

bool TransitionFade::Step()
{
    // A Step before Begin changes nothing and still answers true.
    if (mSprite != nullptr)
        mSprite->SetAlpha(mSprite->GetAlpha() - kStep);
    return true;
}

bool TransitionFade::IsDone()
{
    return mSprite == nullptr || mSprite->GetAlpha() <= kDoneAlpha;
}

float TransitionFade::GetAlpha() const
{
    // 0 before Begin agrees with IsDone, which treats that state as finished.
    return mSprite != nullptr ? mSprite->GetAlpha() : 0.0f;
}

} // namespace YOLT::Core
