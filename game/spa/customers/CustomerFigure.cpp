/*
 * Builds a customer's layered figure: a root sprite that holds the head and body animations, plus
 * a shadow. AttachTo adds the shadow to the owner beside the root rather than inside it. Load
 * gives the parts their textures and first animations, then places the root so that lifts are
 * measured from that height. Mirroring flips the sign of a sprite's horizontal scale.
 */
#include "game/spa/customers/CustomerFigure.h"

#include "engine/foundation/core/TClock.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/entity/EntityHost.h"

#include <cmath>

namespace YOLT::Velmora {
namespace {

// The rectangle of the sprite's current frame; empty without one.
TRect FrameRect(const TAnimatedSprite& sprite)
{
    const std::shared_ptr<TAnimatedTexture>& animation = sprite.GetAnimation();
    // A missing animation or an out-of-range frame gives an empty rectangle, so frame sizes read
    // as 0.
    if (animation == nullptr || sprite.GetCurrentFrame() < 0 ||
        sprite.GetCurrentFrame() >= animation->GetFrameCount())
        return TRect();
    return animation->GetFrameRect(sprite.GetCurrentFrame());
}

void SetHorizontalMirror(TSprite& sprite, bool mirrored)
{
    float& scale = sprite.GetDrawState().matrix.At(0, 0);
    // Only the sign changes: mirroring twice stays mirrored, and a scale of 2 becomes -2.
    scale = mirrored ? -std::fabs(scale) : std::fabs(scale);
}

} // namespace

CustomerFigure::CustomerFigure()
    : mRoot(TSprite::Create(0)), mBody(TAnimatedSprite::Create(0)),
      mHead(TAnimatedSprite::Create(1)), mShadow(TSprite::Create(-1))
{
    // The head stays hidden until the mood animation shows it.
    mHead->SetVisible(false);
    mRoot->AddChild(mHead);
    mRoot->AddChild(mBody);
}

void CustomerFigure::SetClock(TClock* clock)
{
    mHead->SetClock(clock);
    mBody->SetClock(clock);
}

CustomerFigure::~CustomerFigure()
{
    mHead->Die();
    mBody->Die();
}

void CustomerFigure::AttachTo(TSprite& owner)
{
    owner.AddChild(mShadow);
    owner.AddChild(mRoot);
}

void CustomerFigure::Load(const Core::EntityHost* host, const TString& basePath,
                          const TString& headSuffix, const TString& firstBodyAnimation)
{
    // Without a host or an animation, the body keeps its texture.
    if (std::shared_ptr<TAnimatedTexture> body =
            host != nullptr ? host->GetAnimatedTexture(basePath) : nullptr)
        mBody->SetTexture(body);
    PlayBody(firstBodyAnimation);
    // The body animation must already be playing so its frame has a height. The halving is integer
    // division: a 101-pixel frame gives an offset of -50.
    mBodyOffsetY = static_cast<float>(-(GetBodyFrameHeight() / 2));
    ResetRootHeight();

    const TString headName = basePath + headSuffix;
    // Without the head file the head gets no texture and stays hidden.
    if (FileExists(headName + ".xml")) {
        if (std::shared_ptr<TAnimatedTexture> head = TAnimatedTexture::Get(headName + ".xml"))
            mHead->SetTexture(head);
        PlayHead("Normal");
        mHead->SetPosition(TVec2(0.0f, kHeadY));
    }
    mShadow->SetTexture(TTexture::Get(kShadowImage));
}

void CustomerFigure::PlayBody(const TString& name)
{
    mBodyAnimation = name;
    mBody->Play(name);
}

int CustomerFigure::GetBodyFrameHeight() const
{
    const TRect rect = FrameRect(*mBody);
    return rect.bottom - rect.top;
}

int CustomerFigure::GetHeadFrameWidth() const
{
    const TRect rect = FrameRect(*mHead);
    return rect.right - rect.left;
}

void CustomerFigure::LiftBody(float lift)
{
    // Root y is offset minus lift: an offset of -50 and a lift of 20 put her at -70. The x
    // position is kept.
    mRoot->SetPosition(TVec2(mRoot->GetPosition().x, mBodyOffsetY - lift));
}

void CustomerFigure::ResetRootHeight()
{
    LiftBody(0.0f);
}

void CustomerFigure::PlayHead(const TString& name)
{
    mHeadAnimation = name;
    mHead->Play(name);
}

void CustomerFigure::ShowHead(bool show)
{
    mHead->SetVisible(show);
}

bool CustomerFigure::IsHeadVisible() const
{
    return mHead->IsVisible();
}

void CustomerFigure::SetMirrored(bool mirrored)
{
    SetHorizontalMirror(*mRoot, mirrored);
}

bool CustomerFigure::IsMirrored() const
{
    // A negative x scale means mirrored, matching what SetHorizontalMirror writes.
    return mRoot->GetDrawState().matrix.At(0, 0) < 0.0f;
}

void CustomerFigure::SetHeadMirrored(bool mirrored)
{
    SetHorizontalMirror(*mHead, mirrored);
}

void CustomerFigure::ShowRoot(bool show)
{
    mRoot->SetVisible(show);
}

void CustomerFigure::ShowShadow(bool show)
{
    mShadow->SetVisible(show);
}

} // namespace YOLT::Velmora
