#pragma once

// Reads a navigation graph file into a NavGraph. The file is XML (plain or packed):
//
//     <Graph>                                  any name; the document's first element
//         <Nodes>                              the first child of that name
//             <Node X="120" Y="340" Z="1"/>    any name; numbered in document order
//         </Nodes>
//         <Edges>                              the first child of that name
//             <Edge From="0" To="1" Cost="1"/> any name; one-way
//         </Edges>
//     </Graph>
//
// "X", "Y" and "Z" are decimal numbers (their leading numeric part; missing or not a
// number: X and Y 0, Z 1; a Z of 0 becomes 1 as well). "From", "To" and "Cost" are
// decimal integers (their leading digits, so 3.7 reads 3; missing or not a number: 0).
// The cost multiplies the edge's length, so an edge without one is free to travel.
// Nodes are numbered from the graph's next node index; the graph is not emptied first,
// while "From" and "To" are used as they stand. All nodes are read before the edges.
// A document without "Nodes" or "Edges" adds what it has; Load then refuses the file
// with a log line naming it (a floor without nodes or edges cannot be walked), as it
// does a file it cannot read. An edge naming a node that does not exist is refused with
// a log line (NavGraph::AddEdge).

class TString;
class TXmlNode;

namespace YOLT::Core::GraphNavigation {

class NavGraph;

class NavGraphLoader
{
public:
    // The file could not be read (file).
    static constexpr const char* kUnreadableLog = "ERROR: nav: %s: the floor cannot be read";
    // The file added no nodes, or no edges (file).
    static constexpr const char* kNoNodesLog = "ERROR: nav: %s: the floor has no nodes";
    static constexpr const char* kNoEdgesLog = "ERROR: nav: %s: the floor has no edges";

    // Adds the file's nodes, then its edges, to graph. False, with a log line naming the
    // file, when it cannot be read or adds no node or no edge (what it had stays added).
    bool Load(const TString& file, NavGraph& graph) const;
    // The same for a document already read: root holds its top-level elements.
    void Read(TXmlNode& root, NavGraph& graph) const;
};

} // namespace YOLT::Core::GraphNavigation
