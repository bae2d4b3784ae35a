/*
 * Moves a walker along planned paths. Destinations queue by id, and PlanPathToFirstDestination
 * fills the path to the first. The owner's heading and step aim at the first point until it is
 * passed. Passing the last point calls back into the owner, pops the destination and replans.
 */
#include "game/spa/navigation/DestinationQueue.h"

#include "game/core/entity/MovableEntity.h"
#include "game/spa/navigation/PathPlanner.h"

namespace YOLT::Velmora {

namespace {

// Walkers move on the floor: entity positions carry no depth while graph points do, so
// the depth takes no part in a heading or a step.
TVec3 FloorOffset(const TVec3& from, const TVec3& to)
{
    return TVec3(to.x - from.x, to.y - from.y, 0.0f);
}

TVec3 UnitVector(const TVec3& v)
{
    const float length = v.Length();
    // A zero offset answers the zero vector instead of dividing by zero.
    if (length <= 0.0f)
        return TVec3();
    return TVec3(v.x / length, v.y / length, v.z / length);
}

} // namespace

DestinationQueue::DestinationQueue(Core::MovableEntity& owner,
                                   const Core::GraphNavigation::NavGraph* graph)
    : mOwner(owner), mGraph(graph)
{
}

const Destination* DestinationQueue::GetFirstDestination() const
{
    return mDestinations.empty() ? nullptr : &mDestinations.front();
}

const TVec3* DestinationQueue::GetFirstPathPoint() const
{
    return mPathPoints.empty() ? nullptr : &mPathPoints.front();
}

void DestinationQueue::GetOrAddDestination(Core::GameValue id, const TVec3& position)
{
    for (const Destination& destination : mDestinations) {
        if (Destination::SameId(destination.id, id))
            return;
    }
    mDestinations.push_back(Destination{position, id});
}

void DestinationQueue::PopDestination()
{
    if (!mDestinations.empty())
        mDestinations.erase(mDestinations.begin());
    mPathPoints.clear();
}

void DestinationQueue::PopLastDestination()
{
    if (!mDestinations.empty())
        mDestinations.pop_back();
}

void DestinationQueue::PlanPathToFirstDestination()
{
    const Destination* first = GetFirstDestination();
    if (first == nullptr)
        return;
    // PlanPath empties the points first, so a failed plan leaves no path. On success the last
    // point goes, which is the target whenever the planner kept it.
    if (PathPlanner(mOwner, mGraph).CreatePathToPosition(first->position, mPathPoints) &&
        !mPathPoints.empty())
        mPathPoints.pop_back();
}

void DestinationQueue::AdvanceDestination()
{
    if (!mDestinations.empty()) {
        // The owner may react by changing the queue; the id is copied first.
        const Core::GameValue id = mDestinations.front().id;
        mOwner.OnDestinationReached(id);
        // Popping also clears the path, so the plan below starts from nothing.
        PopDestination();
    }
    PlanPathToFirstDestination();
    if (!mPathPoints.empty())
        mOwner.OnPathStarted();
}

TVec3 DestinationQueue::GetHeadingToNextPoint()
{
    if (mPathPoints.empty()) {
        AdvanceDestination();
        return TVec3();
    }
    return UnitVector(FloorOffset(mOwner.GetPosition(), mPathPoints.front()));
}

TVec3 DestinationQueue::StepTowardsNextPoint(float dt)
{
    if (mPathPoints.empty()) {
        AdvanceDestination();
        return TVec3();
    }
    const TVec3 d = FloorOffset(mOwner.GetPosition(), mPathPoints.front());
    const TVec3 u = UnitVector(d);
    const TVec3& velocity = mOwner.GetVelocity();
    // Each axis is scaled by its own velocity component. From (0, 0) towards (3, 4) at velocity
    // (100, 100) and dt 0.1, the unit is (0.6, 0.8) and the step (6, 8); its length 10 exceeds the
    // distance 5, so the point is passed. With dt 0 a tiny step is not an arrival.
    const TVec3 step(u.x * velocity.x * dt, u.y * velocity.y * dt, u.z);
    const float stepLength = step.Length();
    if (d.Length() < stepLength || (stepLength < kArrivalStep && dt > 0.0f))
        PassFirstPoint();
    return step;
}

void DestinationQueue::PassFirstPoint()
{
    // Only reached with points present: StepTowardsNextPoint checks for an empty path first.
    mPathPoints.erase(mPathPoints.begin());
    if (!mPathPoints.empty())
        mOwner.OnNextWaypoint(mPathPoints.front());
    else
        AdvanceDestination();
}

const Destination* DestinationQueue::BeginIteration()
{
    mCursor = 0;
    return IsIterationDone() ? nullptr : &mDestinations[mCursor];
}

const Destination* DestinationQueue::NextDestination()
{
    if (IsIterationDone())
        return nullptr;
    // At the end the cursor stays put, so further calls keep answering null; answered pointers
    // hold only until the destinations change.
    ++mCursor;
    return IsIterationDone() ? nullptr : &mDestinations[mCursor];
}

} // namespace YOLT::Velmora
