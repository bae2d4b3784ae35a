/*
 * Builds the villain and runs his movement. Each update advances his movement clock and then his
 * state machine. His destination queue reports arrivals and new waypoints, and he turns these into
 * telegrams to himself so that his current state decides what happens. The states call the facing
 * and walking helpers below. Facing picks and mirrors his animation. Walking moves him by velocity
 * times heading times the time step.
 */
#include "game/spa/villain/Villain.h"

#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/VillainMessages.h"

#include <cmath>

namespace YOLT::Velmora {
namespace {

void SendToHimself(Villain& villain, VillainMessage message, Core::GameValue extra)
{
    // Sender and receiver are both the villain, so the message comes back through his own
    // HandleMessage to the current state.
    villain.Send(&villain, static_cast<int32_t>(message), extra);
}

} // namespace

Villain::Villain(SpaFloor* floor)
    : Identified(TAnimatedSprite::Create(0)),
      mStateMachine(std::make_unique<StateMachineType>(*this))
{
    // mFigure views the animated sprite made in the initialiser list; the destructor uses it.
    mFigure = SpriteCast<TAnimatedSprite>(GetSprite());
    // Without a floor he has no host, navigation graph, clock or animation; each later use checks
    // for null.
    Core::EntityHost* host = floor != nullptr ? &floor->GetActivity() : nullptr;
    SetHost(host);
    mDestinationQueue = std::make_unique<DestinationQueue>(
        *this, floor != nullptr ? &floor->GetNavigationGraph() : nullptr);
    SetVelocity(TVec3(kSpeedX, kSpeedY, 0.0f));
    mFigure->SetClock(host != nullptr ? host->GetClock() : nullptr);
    if (std::shared_ptr<TAnimatedTexture> animation =
            host != nullptr ? host->GetAnimatedTexture(kAnimation) : nullptr) {
        mFigure->SetTexture(animation);
        // The anchor comes from frame 0 only: half its width and its full height. For example, a
        // frame 121 wide and 200 tall gives (60, 200), since the integer halving drops the half
        // pixel.
        if (animation->GetFrameCount() > 0) {
            const TRect frame = animation->GetFrameRect(0);
            SetAnchor(TVec2(static_cast<float>((frame.right - frame.left) / 2),
                            static_cast<float>(frame.bottom - frame.top)));
        }
    }
}

Villain::~Villain()
{
    mFigure->Die();
}

void Villain::Update()
{
    // The clock moves first, so the state's step sees this frame's dt.
    MovableEntity::Update();
    mStateMachine->Update();
}

bool Villain::HandleMessage(const Core::Telegram& telegram)
{
    return mStateMachine->HandleMessage(telegram);
}

void Villain::OnDestinationReached(Core::GameValue destination)
{
    SendToHimself(*this, VillainMessage::DestinationReached, destination);
}

void Villain::OnNextWaypoint(const TVec3& next)
{
    SendToHimself(*this, VillainMessage::NextWaypoint, Core::GameValue::Point(&next));
}

void Villain::AddDestination(Core::GameValue id, const TVec3& position)
{
    mDestinationQueue->GetOrAddDestination(id, position);
}

void Villain::PlayAnimation(const TString& name)
{
    mAnimationName = name;
    mFigure->Play(name);
}

void Villain::FaceTowards(const TVec3* point)
{
    // A null point only clears the facing; the running animation goes on.
    if (point == nullptr) {
        mFacing = FacingNone;
        return;
    }
    const TVec3 position = GetPosition();
    const float dx = point->x - position.x;
    const float dy = point->y - position.y;
    int32_t facing;
    // Ties face front or back. For example, dx 30, dy -10 gives Right; dx 5, dy -5 gives Back.
    if (std::fabs(dy) < std::fabs(dx))
        facing = dx > 0.0f ? FacingRight : FacingLeft;
    else
        facing = dy > 0.0f ? FacingFront : FacingBack;
    // An unchanged facing leaves the animation running instead of restarting it.
    if (facing == mFacing)
        return;
    mFacing = facing;
    float& scale = mFigure->GetDrawState().matrix.At(0, 0);
    // Only Right gets a negative horizontal scale in the draw matrix, so "Side" shows mirrored for
    // right and as drawn for left.
    scale = facing == FacingRight ? -std::fabs(scale) : std::fabs(scale);
    PlayAnimation(facing == FacingFront ? "Front" : facing == FacingBack ? "Back" : "Side");
}

void Villain::StepAlongPath()
{
    float dt = GetDt();
    // A gap longer than one second moves him not at all rather than letting him jump.
    if (dt > 1.0f)
        dt = 0.0f;
    const TVec3 heading = mDestinationQueue->GetHeadingToNextPoint();
    TVec3 position = GetPosition();
    // Speed is per axis. For example, heading (0.6, 0.8) at dt 0.016 moves him 250*0.6*0.016 = 2.4
    // px across and 150*0.8*0.016 = 1.92 px down.
    position.x += GetVelocity().x * heading.x * dt;
    position.y += GetVelocity().y * heading.y * dt;
    SetPosition(position);
    // Depth is the integer part of y, so y 412.7 gives layer 412.
    SetZLayer(static_cast<int32_t>(std::trunc(position.y)));
    // The queue advances by the same dt, after the new position is set.
    mDestinationQueue->StepTowardsNextPoint(dt);
}

} // namespace YOLT::Velmora
