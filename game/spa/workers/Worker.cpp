/*
 * Implements the base worker: a movable entity whose own blank sprite carries a shadow and an
 * animated body, with an overlay hung on the body. Her state machine receives every update and
 * telegram. The destination queue reports when a path starts, each waypoint and each arrival, and
 * she turns these into telegrams to herself so the current state reacts. States and subclasses
 * call the helpers here to queue stations, face, step along the path, play or hide animations and
 * stop. Random draws and level assets go through her host when she has one.
 */
#include "game/spa/workers/Worker.h"

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/foundation/math/TVec2.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWalking.h"

#include <cmath>

namespace YOLT::Velmora {

namespace {

const TVec2 kOverlayOffset(-1.0f, -25.0f);
// Steps longer than this move her not at all.
constexpr float kMaxStepSeconds = 1.0f;

const Core::GraphNavigation::NavGraph* GraphOf(SpaFloor* floor)
{
    return floor != nullptr ? &floor->GetNavigationGraph() : nullptr;
}

std::shared_ptr<TSprite> MakeOwnSprite()
{
    // A 1x1 texture gives her root sprite something to draw from; the body, shadow and carried
    // item hang from it.
    return TSprite::Create(0, TTexture::Create(1, 1, true));
}

// The horizontal scale of sprite made negative (mirrored) or positive.
void SetMirrored(TSprite& sprite, bool mirrored)
{
    TMat3 matrix = sprite.GetMatrix();
    const float scale = std::fabs(matrix.At(0, 0));
    matrix.At(0, 0) = mirrored ? -scale : scale;
    sprite.SetMatrix(matrix);
}

} // namespace

Worker::Worker(SpaFloor* floor)
    : MovableEntity(MakeOwnSprite()), mMachine(*this), mQueue(*this, GraphOf(floor))
{
    if (floor != nullptr)
        SetHost(&floor->GetActivity());
    mBody = TAnimatedSprite::Create(0);
    GetSprite()->AddChild(mBody);
    mOverlay = TAnimatedSprite::Create(1);
    mOverlay->SetPosition(kOverlayOffset);
    mBody->AddChild(mOverlay);
    mMachine.ChangeState(&WorkerIdle::Instance());
    // The shadow's layer -1 is below the body's 0 and the overlay's 1.
    mShadow = TSprite::Create(-1, TTexture::Get(kShadowImage));
    GetSprite()->AddChild(mShadow);
}

Worker::~Worker() = default;

// ---- Entity and MovableEntity ----

void Worker::Update()
{
    // Only the state machine runs here; movement is advanced in StepAlongPath.
    mMachine.Update();
}

bool Worker::HandleMessage(const Core::Telegram& telegram)
{
    return mMachine.HandleMessage(telegram);
}

void Worker::LoadFromTable(TLuaTable& table)
{
    Entity::LoadFromTable(table);
    // restNode defaults to 0 when the table lacks it.
    const auto node = LuaBinding::ToInteger<int32_t>(table.GetNumber("restNode", 0));
    SpaFloor* floor = SpaFloor::Of(*this);
    if (floor == nullptr) {
        TraceLog("ERROR: spa: %s: restNode %d: no current spa level", GetClassName(), node);
        return;
    }
    const Core::GraphNavigation::NavGraph& graph = floor->GetNavigationGraph();
    // On an unknown node, her rest position and position keep their earlier values.
    if (!graph.HasNode(node)) {
        TraceLog("ERROR: spa: %s: %s: restNode %d is not a node of the navigation graph (%d "
                 "nodes)",
                 GetHost()->GetScriptBase().CStr(), GetClassName(), node, graph.GetNodeCount());
        return;
    }
    mRestPosition = graph.GetNode(node).position;
    SetPosition(mRestPosition);
    SetZLayer(LuaBinding::ToInteger<int32_t>(mRestPosition.y));
}

bool Worker::OnRightMouseDown(const TVec2& /*point*/)
{
    // Answers false, so the press goes on to the others.
    return false;
}

void Worker::OnDestinationReached(Core::GameValue destination)
{
    TellSelf(WorkerMessage::DestinationReached, destination);
}

void Worker::OnNextWaypoint(const TVec3& next)
{
    TellSelf(WorkerMessage::NextPathPoint, Core::GameValue::Point(&next));
}

void Worker::OnPathStarted()
{
    const Destination* first = mQueue.GetFirstDestination();
    // PathStarted carries the first destination's id, or a default GameValue when the queue is
    // empty.
    TellSelf(WorkerMessage::PathStarted, first != nullptr ? first->id : Core::GameValue());
}

// ---- her own operations ----

void Worker::SetWorkingAnimation(bool on)
{
    const Station* station = GetStation();
    // Without a station she counts as at a waiting chair, so "on" plays "Working".
    const StationKind kind = station != nullptr ? station->GetKind() : StationKind::WaitingChair;
    if (on && (kind == StationKind::CashRegister || kind == StationKind::FoodTable)) {
        // A fixed pose: the animation stops on the counter frame.
        mBody->StopAnimation();
        mBody->SetCurrentFrame(kCounterFrame);
        return;
    }
    // At a jacuzzi her working pose is "Static".
    PlayBody(on && kind != StationKind::Jacuzzi ? "Working" : "Static");
    HideOverlay();
}

void Worker::StopInPlace()
{
    mMachine.ChangeState(&WorkerIdle::Instance());
    PlayBody("Static");
    HideOverlay();
    mFacing = Facing::None;
    mStation = WeakEntity();
}

void Worker::Stop()
{
    // Stop clears the queue in every state, while CancelWalking stops her in place only when she
    // walks.
    mQueue.ClearDestinations();
    mQueue.ClearPathPoints();
    StopInPlace();
    // The carried sprite exists only after SetUpHelperBody, hence the check.
    if (mCarried != nullptr)
        mCarried->SetVisible(false);
}

void Worker::CancelWalking()
{
    mQueue.ClearDestinations();
    mQueue.ClearPathPoints();
    // In any state but walking, the state is kept with an empty queue.
    if (mMachine.IsInState(WorkerWalking::Instance()))
        StopInPlace();
}

void Worker::GoIdle()
{
    mMachine.ChangeState(&WorkerIdle::Instance());
}

void Worker::WalkOnOrIdle()
{
    if (mQueue.GetDestinationCount() > 0)
        mMachine.ChangeState(&WorkerWalking::Instance());
    else
        mMachine.ChangeState(&WorkerIdle::Instance());
}

void Worker::AddDestination(Core::Entity* target, const TVec3& position)
{
    mQueue.GetOrAddDestination(Core::GameValue::Object(target), position);
}

void Worker::GoToRestPlace()
{
    mQueue.ClearDestinations();
    mQueue.ClearPathPoints();
    // Id 0 marks the rest-place destination.
    mQueue.GetOrAddDestination(Core::GameValue(0), mRestPosition);
    mQueue.PlanPathToFirstDestination();
    mMachine.ChangeState(&WorkerWalking::Instance());
}

void Worker::PlayRandomIdle()
{
    // 0 means no idle is scheduled; until the scheduled time nothing plays.
    if (mNextIdleTime == 0 || ReadClock() < mNextIdleTime)
        return;
    // Each draw picks Idle1 for r below 0.5 and Idle2 otherwise. Body and overlay draw separately,
    // so they can differ.
    PlayBody(TString::Printf("Idle%d", static_cast<int>(DrawRandom() * 2.0) + 1));
    PlayOverlay(TString::Printf("Idle%d", static_cast<int>(DrawRandom() * 2.0) + 1));
    ScheduleIdleAnimation();
}

// ---- walking ----

void Worker::FaceTowards(const TVec3* point)
{
    // The overlay is hidden on every call, even when her facing does not change.
    HideOverlay();
    if (point == nullptr) {
        mFacing = Facing::None;
        PlayBody("Static");
        return;
    }
    const TVec3 position = GetPosition();
    const float dx = point->x - position.x;
    const float dy = point->y - position.y;
    // With |dx| == |dy| she faces front or back.
    if (std::fabs(dy) < std::fabs(dx)) {
        const Facing facing = dx > 0.0f ? Facing::Right : Facing::Left;
        if (facing == mFacing)
            return;
        mFacing = facing;
        PlayBody("Side");
        // Mirroring is set on the root sprite, not on the body.
        SetMirrored(*GetSprite(), facing == Facing::Right);
        return;
    }
    const Facing facing = dy > 0.0f ? Facing::Front : Facing::Back;
    if (facing == mFacing)
        return;
    mFacing = facing;
    PlayBody(facing == Facing::Front ? "Front" : "Back");
    SetMirrored(*GetSprite(), false);
}

void Worker::StepAlongPath()
{
    // Her movement clock advances here, once per walking step.
    MovableEntity::Update();
    const float dt = GetDt() > kMaxStepSeconds ? 0.0f : GetDt();
    // Without points the first destination is reached now. Its station answers at once
    // and may put her to work: stepping on would reach the next destination as well and
    // drop it from the queue unserved.
    if (mQueue.GetPathPointCount() == 0) {
        mQueue.GetHeadingToNextPoint();
        return;
    }
    const TVec3 heading = mQueue.GetHeadingToNextPoint();
    const TVec3& velocity = GetVelocity();
    TVec3 position = GetPosition();
    position.x += velocity.x * heading.x * dt;
    position.y += velocity.y * heading.y * dt;
    SetPosition(position);
    // Depth is trunc(y) minus one, so y 300.9 gives layer 299.
    SetZLayer(LuaBinding::ToInteger<int32_t>(std::trunc(position.y) - 1.0));
    mQueue.StepTowardsNextPoint(dt);
}

void Worker::ScheduleIdleAnimation()
{
    // With r in [0, 1), steps runs from 0 to kIdleDelaySteps-1. The delay is kIdleDelayMs plus
    // that many kIdleDelayStepMs.
    const auto steps = static_cast<uint32_t>(DrawRandom() * kIdleDelaySteps);
    mNextIdleTime = ReadClock() + kIdleDelayMs + kIdleDelayStepMs * steps;
}

void Worker::ShowStatic()
{
    PlayBody("Static");
    HideOverlay();
}

// ---- telegrams ----

void Worker::TellStation(Core::Entity* station, StationMessage message, Core::GameValue extra)
{
    Send(station, ToNumber(message), extra);
}

void Worker::TellSelf(WorkerMessage message, Core::GameValue extra)
{
    Send(this, ToNumber(message), extra);
}

bool Worker::QueueCaller(const Core::Telegram& telegram)
{
    // Only a station may call her; any other sender is logged and answered false.
    Station* station = Core::KindCast<Station>(telegram.sender);
    if (station == nullptr) {
        TraceLog("ERROR: spa: %s: a call from %s is not a station's", GetClassName(),
                 telegram.sender != nullptr ? telegram.sender->GetClassName() : "nobody");
        return false;
    }
    // The virtual AddDestination lets subclasses append their rest destinations.
    AddDestination(station, station->GetWorkerSpot());
    return true;
}

Station* Worker::GetStation() const
{
    // Null when no station is recorded or the entity is not a Station.
    return Core::KindCast<Station>(mStation.Get());
}

void Worker::SetStation(Station* station)
{
    mStation = WeakEntity(station);
}

// ---- sprites ----

void Worker::PlayBody(const TString& name)
{
    mBodyAnimation = name;
    mBody->Play(name);
}

void Worker::PlayOverlay(const TString& name)
{
    mOverlayAnimation = name;
    // Playing the overlay also makes it visible again after HideOverlay.
    mOverlay->SetVisible(true);
    mOverlay->Play(name);
}

void Worker::HideOverlay()
{
    mOverlay->SetVisible(false);
}

void Worker::UseActivityClock()
{
    Core::EntityHost* host = GetHost();
    TClock* clock = host != nullptr ? host->GetClock() : nullptr;
    mBody->SetClock(clock);
    mOverlay->SetClock(clock);
}

int Worker::SetUpHelperBody(const TString& animation)
{
    const std::shared_ptr<TAnimatedTexture> texture = LoadAnimation(animation);
    mBody->SetTexture(texture);
    // The body and overlay take the host's clock before the first animation plays.
    UseActivityClock();
    PlayBody("Idle");
    const int height = texture != nullptr ? texture->GetHeight() : 0;
    mCarried = TSprite::Create(1);
    // The carried sprite sits 10 px right and one body height up, so height 120 gives (10, -120);
    // it starts without a texture.
    mCarried->SetPosition(TVec2(10.0f, static_cast<float>(-height)));
    GetSprite()->AddChild(mCarried);
    return height;
}

std::shared_ptr<TAnimatedTexture> Worker::LoadAnimation(const TString& name) const
{
    // The level's own animation is used when the host is a spa floor and has one; otherwise the
    // global lookup answers.
    if (Core::EntityHost* host = GetHost(); SpaFloor::Of(host) != nullptr) {
        if (std::shared_ptr<TAnimatedTexture> animation = host->GetAnimatedTexture(name))
            return animation;
    }
    return TAnimatedTexture::Get(name);
}

double Worker::DrawRandom() const
{
    Core::EntityHost* host = GetHost();
    // Without a host the draw is 0, which picks Idle1 and the shortest idle delay.
    return host != nullptr ? host->GetRandom().NextReal() : 0.0;
}

} // namespace YOLT::Velmora
