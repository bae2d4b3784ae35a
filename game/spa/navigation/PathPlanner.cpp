/*
 * Plans a point list for a walker. Dijkstra runs over the NavGraph between the nodes closest to
 * the start and to the target. The shortcut rule then drops backtracking nodes, and the target is
 * appended or dropped by distance.
 */
#include "game/spa/navigation/PathPlanner.h"

#include "game/core/entity/MovableEntity.h"
#include "game/core/nav/GraphSearchDijkstra.h"
#include "game/core/nav/NavGraph.h"

#include <algorithm>
#include <cstdint>

namespace YOLT::Velmora {

using Core::GraphNavigation::GraphSearchDijkstra;

namespace {

float DistanceSquared(const TVec3& a, const TVec3& b)
{
    return (a - b).LengthSquared();
}

// Drops the points before index cur (cur itself, and every point equal to it, when it is
// the first).
void CutBefore(std::vector<TVec3>& points, size_t cur)
{
    if (cur > 0) {
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(cur));
        return;
    }
    // With cur 0, every copy of the first point is removed except in the last slot: A, A, B
    // becomes B.
    const TVec3 first = points.front();
    points.erase(std::remove(points.begin(), points.end() - 1, first), points.end() - 1);
}

} // namespace

void ApplyShortcutRule(const TVec3& from, const TVec3& to, std::vector<TVec3>& points)
{
    const float d0 = DistanceSquared(to, from);
    size_t cur = 0;
    while (cur + 1 < points.size()) {
        const TVec3& c = points[cur];
        const TVec3& n = points[cur + 1];
        const float dc = DistanceSquared(to, c);
        const float dn = DistanceSquared(to, n);
        const float en = DistanceSquared(from, n);
        const float g = DistanceSquared(c, n);
        if (g > en && (dn > dc || d0 < dc)) {
            // Each cut removes at least one point (cur points, or the first itself), so restarting
            // from the front always terminates.
            CutBefore(points, cur);
            cur = 0;
        } else {
            ++cur;
        }
    }
}

bool PathPlanner::CreatePathToPosition(const TVec3& target, std::vector<TVec3>& points) const
{
    return PlanPath(mEntity.GetPosition(), target, points);
}

bool PathPlanner::PlanPath(const TVec3& from, const TVec3& to, std::vector<TVec3>& points) const
{
    points.clear();
    if (mGraph == nullptr || mGraph->GetNodeCount() == 0)
        return false;
    const int32_t start = mGraph->GetClosestNode(from);
    const int32_t goal = mGraph->GetClosestNode(to);
    // An empty node path means no route between the two nodes; points then stay empty.
    const std::vector<int32_t> path = GraphSearchDijkstra(*mGraph, start, goal).GetPathToTarget();
    if (path.empty())
        return false;
    for (int32_t node : path)
        points.push_back(mGraph->GetNode(node).position);
    ApplyShortcutRule(from, to, points);
    points.push_back(to);
    const float d0 = DistanceSquared(to, from);
    // Keeps the target only when the goal node is not farther from it than the walker. With the
    // walker 3 from the target and the goal node 5 from it, 25 > 9, so the target is dropped.
    if (DistanceSquared(to, mGraph->GetNode(goal).position) > d0)
        points.pop_back();
    return true;
}

} // namespace YOLT::Velmora
