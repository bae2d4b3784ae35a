/*
 * Turns a customer's station, moment and heading into body animations, lifts and mirroring of her
 * figure, and moves her along her destination queue. SitDown, StandUp, StartServicePose and
 * EndServicePose all pass the current station kind to ApplyPose. Lifts are fractions of the
 * "Static" frame height and are applied to the body and the thought balloon together.
 */
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/stations/Station.h"

#include <cmath>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

} // namespace

// ---- poses and walking ----

float Customer::GetPoseLift(int32_t stationKind)
{
    // The lift is a fraction of her standing height. LiftBody places the body at bodyOffsetY -
    // lift, so the treatment chair's negative value moves her the other way.
    switch (stationKind) {
    case ChangingRoomIn:
    case ChangingRoomOut:
        return 0.2f;
    case TreatmentChair:
        return -0.11f;
    case MassageTable:
    case TreatmentTable:
        return 0.3f;
    case ShiatsuMat:
        return 0.1f;
    default:
        return 0.0f;
    }
}

void Customer::LiftFigure(float lift)
{
    mFigure.LiftBody(lift);
    mThoughtBalloon->SetPosition(TVec3(kBalloonX, kBalloonY - lift, 0.0f));
}

namespace {

// The body animation of a pose at a station kind; null: the pose plays nothing.
const char* SitDownAnimation(int32_t kind)
{
    switch (kind) {
    case WaitingChair:
        return "Sitting";
    case ChangingRoomIn:
        return "Static";
    case TreatmentChair:
        return "Sitting_Robed";
    case MassageTable:
    case ShiatsuMat:
    case TreatmentTable:
        return "Laying_Robed";
    case Shower:
    case ChangingRoomOut:
        return "Robed_Static";
    case Jacuzzi:
        return "Jacuzzi";
    default:
        return nullptr;
    }
}

// After the changing room (in), the shower or the jacuzzi she stands robed; any other kind stands
// up with its sit-down animation.
const char* StandUpAnimation(int32_t kind)
{
    switch (kind) {
    case ChangingRoomIn:
    case Shower:
    case Jacuzzi:
        return "Robed_Static";
    default:
        return SitDownAnimation(kind);
    }
}

} // namespace

void Customer::PlayStationPose(const char* animation, int32_t stationKind)
{
    // "Static" plays first, so the height measured is the standing frame's and not the pose's.
    // With a 100-pixel Static frame, the massage table lifts her by 0.3 × 100 = 30. A null
    // animation leaves her on "Static".
    mFigure.PlayBody("Static");
    const float height = static_cast<float>(mFigure.GetBodyFrameHeight());
    if (animation != nullptr)
        mFigure.PlayBody(animation);
    LiftFigure(GetPoseLift(stationKind) * height);
}

void Customer::ApplyPose(PoseMoment moment, int32_t stationKind)
{
    switch (moment) {
    case PoseMoment::SitDown:
        PlayStationPose(SitDownAnimation(stationKind), stationKind);
        if (stationKind == Shower)
            mFigure.ShowRoot(false);
        // Facing 0 is the side on which the root is mirrored, so the head is mirrored to match.
        mFigure.SetHeadMirrored(mFacing == 0);
        return;
    case PoseMoment::StandUp:
        PlayStationPose(StandUpAnimation(stationKind), stationKind);
        if (stationKind == Shower)
            mFigure.ShowRoot(true);
        return;
    case PoseMoment::StartService:
        if (stationKind == MassageTable || stationKind == ShiatsuMat) {
            mFigure.PlayBody("Laying_Back_Robed");
            // Lying back, the mood head is turned off; EndService at these stations turns it on
            // again.
            UpdateMoodAnimation(false);
        } else if (stationKind == CashRegister) {
            UpdateMoodAnimation(true);
        }
        return;
    case PoseMoment::EndService:
        EndServicePoseAt(stationKind);
        return;
    }
}

void Customer::EndServicePoseAt(int32_t stationKind)
{
    switch (stationKind) {
    case ChangingRoomIn:
        mFigure.PlayBody("Robed_Static");
        return;
    case MassageTable:
    case ShiatsuMat:
        mFigure.PlayBody("Laying_Robed");
        UpdateMoodAnimation(true);
        return;
    case Shower:
        mFigure.ShowRoot(true);
        return;
    case Jacuzzi:
        // The jacuzzi ends in the stand-up pose, and EndServicePose then moves her beside it.
        ApplyPose(PoseMoment::StandUp, stationKind);
        return;
    case ChangingRoomOut:
        mFigure.PlayBody("Static");
        return;
    default:
        return;
    }
}

void Customer::FaceTowards(const TVec3* point)
{
    if (point == nullptr) {
        mFacing = -1;
        mFigure.PlayBody("Static");
        mFigure.ShowHead(true);
        mFigure.SetMirrored(false);
        return;
    }
    const TVec3 position = GetPosition();
    const float dx = point->x - position.x;
    const float dy = point->y - position.y;
    int32_t facing;
    // Ties go to the horizontal: dx = 5, dy = -5 gives facing 0. Facing 0 is towards larger x, 1
    // towards smaller x, 2 towards larger y ("Front") and 3 towards smaller y ("Back").
    if (std::fabs(dy) <= std::fabs(dx))
        facing = dx < 0.0f ? 1 : 0;
    else
        facing = dy < 0.0f ? 3 : 2;
    // Returning on an unchanged facing keeps the walk animation from restarting at every step.
    if (facing == mFacing)
        return;
    mFacing = facing;
    switch (facing) {
    case 0:
    case 1:
        mFigure.PlayBody("Side");
        // Unmirrored "Side" is used when moving towards smaller x, so it is mirrored for facing 0.
        mFigure.SetMirrored(facing == 0);
        break;
    case 2:
        mFigure.PlayBody("Front");
        mFigure.SetMirrored(false);
        break;
    default:
        mFigure.PlayBody("Back");
        mFigure.SetMirrored(false);
        break;
    }
}

void Customer::StepAlongPath()
{
    // The layer is her sprite's y, truncated, plus one: at y = 120.7 it is 121, so draw order
    // follows her y.
    SetZLayer(LuaBinding::ToInteger<int32_t>(std::trunc(GetSprite()->GetPosition().y) + 1.0));
    float dt = GetDt();
    // A dt above 1 counts as no time, so one long frame does not jump her along the path.
    if (dt > 1.0f)
        dt = 0.0f;
    const TVec3 heading = mDestinationQueue->GetHeadingToNextPoint();
    const TVec3 velocity = GetVelocity();
    SetVelocity(velocity); // the queue measures her step by it
    TVec3 position = GetPosition();
    position.x += velocity.x * heading.x * dt;
    position.y += velocity.y * heading.y * dt;
    SetPosition(position);
    mDestinationQueue->StepTowardsNextPoint(dt);
}

void Customer::PlanToRegister()
{
    mGoingToRegister = true;
    mFigure.ResetRootHeight();
    SetDraggable(false);
}

// ---- sitting and standing at a station ----

void Customer::SitDown()
{
    ApplyPose(PoseMoment::SitDown, GetStationKind());
}

void Customer::StandUp()
{
    ApplyPose(PoseMoment::StandUp, GetStationKind());
}

void Customer::StartServicePose()
{
    ApplyPose(PoseMoment::StartService, GetStationKind());
}

void Customer::EndServicePose()
{
    ApplyPose(PoseMoment::EndService, GetStationKind());
    if (GetStationKind() != Jacuzzi)
        return;
    const TVec3 spot = mStation->GetCustomerSpot();
    // She is offset by (20, 7) from the customer spot and put one layer above the station.
    SetPosition(TVec3(spot.x + 20.0f, spot.y + 7.0f, spot.z));
    SetZLayer(mStation->GetZOrder() + 1);
}
// ---- idling ----

void Customer::ScheduleIdleAnimation()
{
    // With a draw below 1, steps is 0 to 5, so the next idle comes after kIdleBase plus 0 to 5
    // kIdleStep.
    const uint32_t steps = static_cast<uint32_t>(std::trunc(DrawRandom() * 6.0));
    mNextIdleTime = ReadClock() + kIdleBase + kIdleStep * steps;
}

void Customer::UpdateIdleAnimation()
{
    // A time of 0 means no idle has been scheduled.
    if (mNextIdleTime == 0 || ReadClock() < mNextIdleTime)
        return;
    // Rescheduling happens before the drag check, so a dragged customer skips this idle but still
    // gets later ones.
    ScheduleIdleAnimation();
    if (GetDragged() == this)
        return;
    switch (GetStationKind()) {
    case WaitingChair:
        mFigure.PlayBody("Sitting_Idle");
        break;
    case ChangingRoomIn:
    case Shower:
        mFigure.PlayBody("Robed_Idle");
        break;
    case TreatmentChair:
        mFigure.PlayBody("Sitting_Robed_Idle");
        break;
    case ChangingRoomOut:
    case CashRegister:
        mFigure.PlayBody("Idle");
        break;
    default:
        break;
    }
}

} // namespace YOLT::Velmora
