#pragma once

// Plans a walk over the level's navigation graph: from the node nearest to the walker to
// the node nearest to the target (Dijkstra), keeping only the nodes that do not make the
// walker go back, then the target itself unless the goal node lies farther from the
// target than the walker does. Made on the stack for one planning; the graph must
// outlive it. Main thread only.
//
// The shortcut rule (squared distances in three dimensions; D0 = |to - from|²): walking
// the points with cur and the point after it, next, the points before cur are dropped
// (cur too when it is the first) when next is nearer to the walker than to cur and
// either next leads away from the target (|to - next|² > |to - cur|²) or the walker is
// already nearer to the target than cur is (D0 < |to - cur|²); the walk then starts over
// from the first point. The last node is never dropped.

#include "engine/foundation/math/TVec3.h"

#include <vector>

namespace YOLT::Core {
class MovableEntity;
namespace GraphNavigation {
class NavGraph;
}
} // namespace YOLT::Core

namespace YOLT::Velmora {

class PathPlanner
{
public:
    // graph may be null (no path is ever found).
    PathPlanner(const Core::MovableEntity& entity, const Core::GraphNavigation::NavGraph* graph)
        : mEntity(entity), mGraph(graph)
    {
    }

    // PlanPath from the entity's position.
    bool CreatePathToPosition(const TVec3& target, std::vector<TVec3>& points) const;
    // Empties points, then fills them as described above; false (points empty) when the
    // graph gives no path: no graph, an empty graph.
    bool PlanPath(const TVec3& from, const TVec3& to, std::vector<TVec3>& points) const;

private:
    const Core::MovableEntity& mEntity;
    const Core::GraphNavigation::NavGraph* mGraph;
};

// The shortcut rule above on points (from the walker at from, to the target to).
void ApplyShortcutRule(const TVec3& from, const TVec3& to, std::vector<TVec3>& points);

} // namespace YOLT::Velmora
