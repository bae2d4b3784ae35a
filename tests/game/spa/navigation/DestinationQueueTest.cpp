/*
 * Tests the destination queue and its path planner on a navigation graph. It covers the shortcut
 * rule that trims path points, planning with no graph or an empty one, the rule for a one-node
 * path, repeated station destinations, and stepping along a path with large, speedless and
 * zero-time steps. It also checks planned paths against an exhaustive search. QueueWalker records
 * each callback the queue makes, so tests can check the order of waypoints, reached destinations
 * and path starts. mGraph stays empty unless a test calls LoadFloor or adds nodes itself.
 */
#include "game/spa/navigation/DestinationQueue.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/nav/NavGraph.h"
#include "game/core/nav/NavGraphLoader.h"
#include "game/core/script/ClassIdentity.h"
#include "game/spa/navigation/PathPlanner.h"
#include "tests/support/DiskFixture.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::GameValue;
using Core::GraphNavigation::GraphEdge;
using Core::GraphNavigation::NavGraph;
using Core::GraphNavigation::NavGraphLoader;
using Core::GraphNavigation::NavGraphNode;

// A walker that records what its queue told it.
class QueueWalker : public Core::MovableEntity
{
public:
    QueueWalker() : MovableEntity(TSprite::Create(0)) {}
    void OnDestinationReached(GameValue destination) override
    {
        // Stored as a plain number, so tests compare reached ids against integer lists such as
        // {7}.
        reached.push_back(destination.GetNumber());
    }
    void OnNextWaypoint(const TVec3& next) override { waypoints.push_back(next); }
    void OnPathStarted() override { ++pathsStarted; }

    std::vector<intptr_t> reached;
    std::vector<TVec3> waypoints;
    int pathsStarted = 0;
};

// z defaults to 1, but Text ignores z, so comparisons through Text hold whatever z a point has.
TVec3 P(float x, float y, float z = 1.0f)
{
    return TVec3(x, y, z);
}

// Prints only x and y, each truncated to int, so (100.7, 0) and (100, 0, 5) give the same text
// "(100,0)".
std::string Text(const std::vector<TVec3>& points)
{
    std::string text;
    for (const TVec3& p : points)
        text += "(" + std::to_string(static_cast<int>(p.x)) + "," +
                std::to_string(static_cast<int>(p.y)) + ")";
    return text;
}

class DestinationQueueTest : public EngineStateTest
{
protected:
    void LoadFloor()
    {
        NavGraphLoader().Load(
            DiskFixture(VELMORA_SOURCE_DIR "/tests/game/spa/navigation/fixtures/floor.xml").c_str(),
            mGraph);
        // A failure here returns from LoadFloor only, and the calling test goes on with whatever
        // was loaded.
        ASSERT_EQ(mGraph.GetNodeCount(), 8);
    }

    NavGraph mGraph;
};

TEST_F(DestinationQueueTest, ShortcutRuleDropsOnlyThePointsBehindTheWalker)
{
    struct Case
    {
        const char* name;
        TVec3 from;
        TVec3 to;
        std::vector<TVec3> points;
        std::vector<TVec3> expected;
    };
    // Traced expectations: in the first case the walker at x=160 has passed 100 on the way to 300,
    // so 100 is cut and 200 stays. In "two nodes behind", 0 and 200 both lie behind x=250 and are
    // both cut. In "nearer to the first", 100 is 100 px from 0 but 400 px from the walker at 500,
    // so nothing is cut.
    const std::vector<Case> cases = {
        {"first node behind the walker", P(160, 0), P(300, 0), {P(100, 0), P(200, 0)}, {P(200, 0)}},
        {"first node ahead", P(0, 0), P(300, 0), {P(100, 0), P(200, 0)}, {P(100, 0), P(200, 0)}},
        {"two nodes behind, cut twice",
         P(250, 0),
         P(400, 0),
         {P(0, 0), P(200, 0), P(300, 0)},
         {P(300, 0)}},
        {"a detour the walker is already nearer to the target than",
         P(95, 0),
         P(100, 50),
         {P(100, 0), P(200, 0), P(100, 40)},
         {P(100, 40)}},
        {"next point nearer to the first than to the walker",
         P(500, 0),
         P(600, 0),
         {P(0, 0), P(100, 0)},
         {P(0, 0), P(100, 0)}},
        {"one point", P(500, 0), P(0, 0), {P(300, 0)}, {P(300, 0)}},
    };
    for (const Case& c : cases) {
        // ApplyShortcutRule edits the vector in place, so each case works on its own copy.
        std::vector<TVec3> points = c.points;
        ApplyShortcutRule(c.from, c.to, points);
        EXPECT_EQ(Text(points), Text(c.expected)) << c.name;
    }
}

TEST_F(DestinationQueueTest, NoGraphOrAnEmptyOneGivesNoPath)
{
    QueueWalker walker;
    std::vector<TVec3> points{P(1, 1)};
    // With a null graph PlanPath reports failure and leaves the output empty, even though it held
    // one point before.
    EXPECT_FALSE(PathPlanner(walker, nullptr).PlanPath(P(0, 0), P(10, 0), points));
    EXPECT_TRUE(points.empty());
    // mGraph has not been loaded here, so this is the empty-graph case.
    EXPECT_FALSE(PathPlanner(walker, &mGraph).PlanPath(P(0, 0), P(10, 0), points));

    // With no path the destination is reached on the next step, without walking.
    DestinationQueue queue(walker, &mGraph);
    queue.GetOrAddDestination(GameValue(7), P(10, 0));
    queue.PlanPathToFirstDestination();
    EXPECT_EQ(queue.GetPathPointCount(), 0);
    // No path points exist, so the step is the zero vector and destination 7 is reported at once.
    const TVec3 step = queue.StepTowardsNextPoint(0.1f);
    EXPECT_EQ(step, TVec3());
    EXPECT_EQ(walker.reached, std::vector<intptr_t>{7});
    EXPECT_EQ(queue.GetDestinationCount(), 0);
}

TEST_F(DestinationQueueTest, ASingleNodePathIsWalkedOnlyWhenTheNodeIsNotFartherThanTheWalker)
{
    // The only node, at (100,0), while the walker stands at the origin.
    mGraph.AddNode(NavGraphNode(-1, P(100, 0)));
    struct Case
    {
        TVec3 target;
        bool walks;
    };
    // Case 1: the target at 150 is 50 px from the node against 150 px from the walker, so the node
    // is walked. Case 2: the target at -50 is 150 px from the node against 50 px from the walker,
    // so the path is empty.
    for (const Case& c : {Case{P(150, 0, 0), true}, Case{P(-50, 0, 0), false}}) {
        QueueWalker walker;
        walker.SetPosition(P(0, 0, 0));
        DestinationQueue queue(walker, &mGraph);
        queue.GetOrAddDestination(GameValue(3), c.target);
        queue.PlanPathToFirstDestination();
        EXPECT_EQ(Text(queue.GetPathPoints()), c.walks ? Text({P(100, 0)}) : "") << c.target.x;
    }
}

TEST_F(DestinationQueueTest, AStationIsQueuedOnceAndKeepsItsFirstPosition)
{
    QueueWalker walker;
    Core::ClassIdentity station;
    DestinationQueue queue(walker, &mGraph);
    // An object id makes this a station, and a second add of the same object below is ignored, so
    // its first position (10,10) is kept.
    queue.GetOrAddDestination(GameValue::Object(&station), P(10, 10));
    queue.GetOrAddDestination(GameValue(0), P(5, 5));
    queue.GetOrAddDestination(GameValue::Object(&station), P(99, 99));
    ASSERT_EQ(queue.GetDestinationCount(), 2);
    EXPECT_EQ(queue.GetFirstDestination()->position, P(10, 10));
    EXPECT_EQ(queue.GetFirstDestination()->id.GetObject(), &station);

    std::vector<bool> plain;
    // NextDestination returns null after the last destination, which ends the loop and leaves
    // IsIterationDone true.
    for (const Destination* d = queue.BeginIteration(); d != nullptr; d = queue.NextDestination())
        plain.push_back(d->IsPlainPlace());
    EXPECT_EQ(plain, (std::vector<bool>{false, true}));
    EXPECT_TRUE(queue.IsIterationDone());
}

TEST_F(DestinationQueueTest, ALargeStepPassesThePointAndNamesTheFollowingOne)
{
    LoadFloor();
    QueueWalker walker;
    walker.SetPosition(P(0, 0, 0));
    // The x speed of 100 gives 100 px for a 1 s step, the figure the later comments use.
    walker.SetVelocity(P(100, 100));
    DestinationQueue queue(walker, &mGraph);
    queue.GetOrAddDestination(GameValue(1), P(300, 0, 0));
    queue.GetOrAddDestination(GameValue(2), P(0, 0, 0));
    queue.PlanPathToFirstDestination();
    EXPECT_EQ(Text(queue.GetPathPoints()), Text({P(0, 0), P(100, 0), P(200, 0), P(300, 0)}));

    // The walker stands on node 0: a step of 1 s passes it and names node 1.
    TVec3 step = queue.StepTowardsNextPoint(1.0f);
    EXPECT_EQ(Text(walker.waypoints), Text({P(100, 0)}));
    walker.SetPosition(P(50, 0, 0));
    // The step covers node 1 at x=100 and carries on, so the whole 100 px comes back and node 2 is
    // named next.
    step = queue.StepTowardsNextPoint(1.0f); // 100 px against 50 px left
    EXPECT_FLOAT_EQ(step.x, 100.0f);
    EXPECT_FLOAT_EQ(step.y, 0.0f);
    EXPECT_EQ(Text(walker.waypoints), Text({P(100, 0), P(200, 0)}));
    step = queue.StepTowardsNextPoint(0.1f); // 10 px against 150 px: still on its way
    EXPECT_FLOAT_EQ(step.x, 10.0f);
    // Nodes 200 and 300 remain because the 10 px step falls short.
    EXPECT_EQ(queue.GetPathPointCount(), 2);

    // Passing the last point reaches destination 1 and starts the path to 2.
    walker.SetPosition(P(299, 0, 0));
    // From x=299, two full steps pass the remaining points, reach destination 1 and plan the path
    // to destination 2.
    queue.StepTowardsNextPoint(1.0f);
    queue.StepTowardsNextPoint(1.0f);
    EXPECT_EQ(walker.reached, std::vector<intptr_t>{1});
    // The earlier PlanPathToFirstDestination did not raise this count, so the 1 comes only from
    // the path begun after destination 1.
    EXPECT_EQ(walker.pathsStarted, 1);
    EXPECT_EQ(queue.GetDestinationCount(), 1);
}

TEST_F(DestinationQueueTest, AWalkerWithoutSpeedPassesOnePointPerFrame)
{
    LoadFloor();
    QueueWalker walker;
    walker.SetPosition(P(0, 0, 0));
    // No planar speed, yet each 0.008 s frame still removes exactly one point: four frames for
    // four points.
    walker.SetVelocity(TVec3(0, 0, 1));
    DestinationQueue queue(walker, &mGraph);
    queue.GetOrAddDestination(GameValue(4), P(300, 0, 0));
    queue.PlanPathToFirstDestination();
    ASSERT_EQ(queue.GetPathPointCount(), 4);
    for (int frame = 1; frame <= 4; ++frame) {
        queue.StepTowardsNextPoint(0.008f);
        EXPECT_EQ(queue.GetPathPointCount(), 4 - frame);
    }
    EXPECT_EQ(walker.reached, std::vector<intptr_t>{4});
    // A frame without time passes nothing.
    queue.GetOrAddDestination(GameValue(5), P(0, 0, 0));
    queue.PlanPathToFirstDestination();
    const int before = queue.GetPathPointCount();
    queue.StepTowardsNextPoint(0.0f);
    EXPECT_EQ(queue.GetPathPointCount(), before);
}

// ---- against a brute-force search ----

struct BrutePaths
{
    // Starts at infinity so the first path found always becomes the best.
    double best = std::numeric_limits<double>::infinity();
    std::vector<std::vector<int32_t>> paths; // every path of the best cost
};

// Depth-first enumeration of every simple path from start to goal. The cost adds each edge's
// length times its cost factor, and the function keeps all paths whose cost lies within 1e-6 of
// the best. The run time grows exponentially, which is acceptable for the eight-node floor.
BrutePaths AllShortestPaths(const NavGraph& graph, int32_t start, int32_t goal)
{
    BrutePaths result;
    std::vector<int32_t> path{start};
    std::vector<bool> visited(static_cast<size_t>(graph.GetNodeCount()), false);
    // The start is marked so no path returns to it, and each other node is unmarked after its
    // subtree, which allows it on other paths.
    visited[static_cast<size_t>(start)] = true;
    std::function<void(int32_t, double)> walk = [&](int32_t node, double cost) {
        if (node == goal) {
            // A cost lower by more than the tolerance replaces every stored path, and the next
            // check then stores the new one.
            if (cost < result.best - 1e-6) {
                result.best = cost;
                result.paths.clear();
            }
            if (cost < result.best + 1e-6)
                result.paths.push_back(path);
            return;
        }
        for (const GraphEdge& edge : graph.GetEdges(node)) {
            if (visited[static_cast<size_t>(edge.to)])
                continue;
            const double length =
                (graph.GetNode(edge.to).position - graph.GetNode(node).position).Length();
            visited[static_cast<size_t>(edge.to)] = true;
            path.push_back(edge.to);
            walk(edge.to, cost + length * edge.cost);
            path.pop_back();
            visited[static_cast<size_t>(edge.to)] = false;
        }
    };
    walk(start, 0.0);
    return result;
}

// Whether points are the positions of a tail of path.
bool IsTailOf(const NavGraph& graph, const std::vector<TVec3>& points,
              const std::vector<int32_t>& path)
{
    if (points.empty() || points.size() > path.size())
        return false;
    // Aligns points with the end of path; with 5 nodes and 3 points it compares path[2], path[3]
    // and path[4].
    const size_t offset = path.size() - points.size();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!(graph.GetNode(path[offset + i]).position == points[i]))
            return false;
    }
    return true;
}

TEST_F(DestinationQueueTest, PlannedWalksFollowAShortestPathOfTheBruteForceSearch)
{
    LoadFloor();
    QueueWalker walker;
    const PathPlanner planner(walker, &mGraph);
    int walks = 0;
    // The grid gives 10 x values from, 3 y values, 7 target x values and 4 target y values, so 840
    // walks, well above the 100 checked at the end.
    for (float fx = -20; fx <= 320; fx += 37) {
        for (float fy = -20; fy <= 120; fy += 47) {
            for (float tx = -20; tx <= 320; tx += 53) {
                for (float ty = -20; ty <= 120; ty += 41) {
                    const TVec3 from(fx, fy, 0), to(tx, ty, 0);
                    std::vector<TVec3> points;
                    ASSERT_TRUE(planner.PlanPath(from, to, points));
                    const int32_t goal = mGraph.GetClosestNode(to);
                    const float d0 = (to - from).LengthSquared();
                    // A target no farther (squared) from its closest node than from the start ends
                    // the planned points, so the test checks that and pops it before matching.
                    const bool keepsTarget =
                        (to - mGraph.GetNode(goal).position).LengthSquared() <= d0;
                    ASSERT_FALSE(points.empty());
                    if (keepsTarget) {
                        EXPECT_EQ(points.back(), to);
                        points.pop_back();
                    }
                    const BrutePaths brute =
                        AllShortestPaths(mGraph, mGraph.GetClosestNode(from), goal);
                    bool found = false;
                    // Only a tail has to match, since the planner may drop leading nodes, for
                    // example ones behind the start.
                    for (const auto& path : brute.paths)
                        found = found || IsTailOf(mGraph, points, path);
                    EXPECT_TRUE(found) << "from " << fx << "," << fy << " to " << tx << "," << ty
                                       << ": " << Text(points);
                    ++walks;
                }
            }
        }
    }
    EXPECT_GT(walks, 100);
}

} // namespace
} // namespace YOLT::Velmora
