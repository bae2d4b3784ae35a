#pragma once

// The places a walker (a customer, a worker, the villain) has to go to, in the order
// they were added, each with its id (Destination), and the points of the path to the
// first of them, nearest first. The queue moves its owner from point to point and tells
// it what it reached:
//   - OnNextWaypoint(point) when a point is passed and more remain;
//   - OnDestinationReached(id) when the last point of a destination's path is passed (or
//     the destination had no path), before that destination is popped;
//   - OnPathStarted() when the path to the next destination has points.
// A walker stops at the last graph node the planner kept (the target point itself is
// dropped) and places itself exactly when the destination is reached. Headings and
// steps lie in the floor plane (x, y): depth takes no part in them.
//
// The owner and the graph (may be null: no destination then has a path) must outlive
// the queue. Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/GameValue.h"
#include "game/spa/navigation/Destination.h"

#include <cstddef>
#include <vector>

namespace YOLT::Core {
class MovableEntity;
namespace GraphNavigation {
class NavGraph;
}
} // namespace YOLT::Core

namespace YOLT::Velmora {

class DestinationQueue
{
public:
    // A step shorter than this counts as arrival, so a walker without speed never hangs.
    static constexpr float kArrivalStep = 0.001f;

    DestinationQueue(Core::MovableEntity& owner, const Core::GraphNavigation::NavGraph* graph);

    int GetDestinationCount() const { return static_cast<int>(mDestinations.size()); }
    int GetPathPointCount() const { return static_cast<int>(mPathPoints.size()); }
    const Destination* GetFirstDestination() const;
    const std::vector<TVec3>& GetPathPoints() const { return mPathPoints; }
    // Null without path points.
    const TVec3* GetFirstPathPoint() const;

    // Appends {position, id} unless a destination with that id is queued (whose position
    // then stays): a station is never queued twice.
    void GetOrAddDestination(Core::GameValue id, const TVec3& position);
    void ClearDestinations() { mDestinations.clear(); }
    void ClearPathPoints() { mPathPoints.clear(); }
    // Drops the first destination and the path points.
    void PopDestination();
    // Drops the last destination (nothing without one); the path points stay.
    void PopLastDestination();

    // Plans the path to the first destination (nothing without one); the target point is
    // not walked to.
    void PlanPathToFirstDestination();
    // Tells the owner the first destination is reached, pops it and plans the next.
    void AdvanceDestination();
    // The unit vector from the owner to the first point; without points the destination
    // is advanced and the answer is the zero vector.
    TVec3 GetHeadingToNextPoint();
    // Called after the owner moved this frame: the owner's step of dt seconds towards the
    // first point; the point is passed when it is nearer than the step (or the step is
    // below kArrivalStep while dt > 0).
    TVec3 StepTowardsNextPoint(float dt);

    // Iteration over the destinations (for the queue's numbers over the stations).
    const Destination* BeginIteration();
    const Destination* NextDestination();
    bool IsIterationDone() const { return mCursor >= mDestinations.size(); }

private:
    void PassFirstPoint();

    std::vector<Destination> mDestinations;
    size_t mCursor = 0;
    std::vector<TVec3> mPathPoints;
    Core::MovableEntity& mOwner;
    const Core::GraphNavigation::NavGraph* mGraph;
};

} // namespace YOLT::Velmora
