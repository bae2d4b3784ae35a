// The navigation-graph loader over any bytes (plain or packed XML), then the searches
// and nearest-node queries a level makes on what it loaded, and a second load into the
// same graph, whose edges name the first file's nodes.
#include "engine/foundation/xml/TXmlNode.h"
#include "game/core/nav/GraphSearchDijkstra.h"
#include "game/core/nav/NavGraph.h"
#include "game/core/nav/NavGraphLoader.h"

#include <cstddef>
#include <cstdint>

using namespace YOLT::Core::GraphNavigation;

namespace {

void Search(const NavGraph& graph)
{
    const int32_t count = graph.GetNodeCount();
    const int32_t pairs[][2] = {{0, count - 1}, {count - 1, 0}, {count / 2, count / 3}, {0, count}};
    for (const auto& [source, target] : pairs) {
        GraphSearchDijkstra search(graph, source, target);
        for (int32_t node : search.GetPathToTarget())
            (void)graph.GetNode(node).position;
    }
    (void)graph.GetClosestNode(graph.GetNode(count / 2).position);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TXmlNode root;
    root.LoadString(reinterpret_cast<const char*>(data), size);
    for (bool directed : {true, false}) {
        NavGraph graph(directed);
        NavGraphLoader().Read(root, graph);
        Search(graph);
        NavGraphLoader().Read(root, graph);
        Search(graph);
    }
    return 0;
}
