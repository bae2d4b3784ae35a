/*
 * Parses an XML floor file into a NavGraph. Load reads the file and notes the node and edge
 * counts. Read finds the first real element and its Nodes and Edges children, and the helpers turn
 * each child into a node or an edge. Nodes are read before edges so edges can name nodes from the
 * same file. Load judges success by comparing the counts before and after, so a graph that already
 * had content still needs the file to add some.
 */
#include "game/core/nav/NavGraphLoader.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "game/core/nav/NavGraph.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace YOLT::Core::GraphNavigation {

namespace {

// The leading decimal number of text ([blanks][sign]digits[.digits][exponent]), or
// missing when text does not start with one or it is not finite. Hexadecimal numbers,
// "inf" and "nan" are no decimal numbers: "0x10" reads 0.
double ReadDecimal(const TString& text, double missing)
{
    const char* start = text.CStr();
    while (std::isspace(static_cast<unsigned char>(*start)) != 0)
        ++start;
    const char* digits = start + (*start == '+' || *start == '-' ? 1 : 0);
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // Accepts "5", "-.5" and ".5" but not "." or "abc"; "inf" and "nan" fail here because they do
    // not start with a digit.
    if (!isDigit(digits[0]) && !(digits[0] == '.' && isDigit(digits[1])))
        return missing;
    // Hexadecimal is cut off before strtod, which would parse it.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return 0.0;
    const double value = std::strtod(start, nullptr);
    // Turns an overflow such as "1e999", which strtod returns as infinity, into the fallback.
    return std::isfinite(value) ? value : missing;
}

// The leading decimal integer of text, clamped to 32 bits; 0 when there is none.
int32_t ReadInteger(const TString& text)
{
    const char* start = text.CStr();
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    // end equal to start means no digits were read.
    if (end == start)
        return 0;
    // The 64-bit result is clamped, so "5000000000" gives 2147483647.
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A declaration or comment ("?xml", "!DOCTYPE", "!--"): no part of the graph.
bool IsMarkup(const TString& name)
{
    // An empty name is not markup.
    return name.Length() > 0 && (name.CharAt(0) == '?' || name.CharAt(0) == '!');
}

// The document's first element: the first child that is no declaration or comment.
TXmlNode* FirstElement(TXmlNode& root)
{
    // Resetting first starts the walk at the first child, whatever an earlier walk left.
    root.ResetChildIterator();
    TString name;
    TXmlNode* child = nullptr;
    while (root.NextChild(name, child)) {
        if (!IsMarkup(name))
            return child;
    }
    return nullptr;
}

void ReadNodes(TXmlNode& nodes, NavGraph& graph)
{
    nodes.ResetChildIterator();
    TString name;
    TXmlNode* element = nullptr;
    while (nodes.NextChild(name, element)) {
        if (IsMarkup(name))
            continue;
        const float x = static_cast<float>(ReadDecimal(element->GetAttribute("X"), 0.0));
        const float y = static_cast<float>(ReadDecimal(element->GetAttribute("Y"), 0.0));
        float z = static_cast<float>(ReadDecimal(element->GetAttribute("Z"), 1.0));
        // The check runs after the float cast, so a value such as 1e-50 that rounds to 0 also
        // becomes 1.
        if (z == 0.0f)
            z = 1.0f;
        // Passing the graph's next index makes AddNode append rather than overwrite.
        graph.AddNode(NavGraphNode(graph.GetNextNodeIndex(), TVec3(x, y, z)));
    }
}

void ReadEdges(TXmlNode& edges, NavGraph& graph)
{
    edges.ResetChildIterator();
    TString name;
    TXmlNode* element = nullptr;
    while (edges.NextChild(name, element)) {
        if (IsMarkup(name))
            continue;
        GraphEdge edge;
        // The cost is read as an integer: "0.5" reads 0 and makes the edge free.
        edge.cost = ReadInteger(element->GetAttribute("Cost"));
        edge.from = ReadInteger(element->GetAttribute("From"));
        edge.to = ReadInteger(element->GetAttribute("To"));
        // The result is ignored; a refused edge shows only in AddEdge's log line and in the edge
        // count Load compares.
        graph.AddEdge(edge);
    }
}

size_t CountEdges(const NavGraph& graph)
{
    size_t count = 0;
    // Summing every node's list gives the total, including reverse edges an undirected graph
    // added.
    for (int32_t node = 0; node < graph.GetNodeCount(); ++node)
        count += graph.GetEdges(node).size();
    return count;
}

} // namespace

bool NavGraphLoader::Load(const TString& file, NavGraph& graph) const
{
    TXmlNode root;
    if (!root.LoadFile(file)) {
        TraceLog(kUnreadableLog, file.CStr());
        return false;
    }
    const int32_t nodesBefore = graph.GetNodeCount();
    const size_t edgesBefore = CountEdges(graph);
    Read(root, graph);
    // Compared with the counts before the read, so a file whose edges all duplicate existing ones
    // is refused as having no edges.
    if (graph.GetNodeCount() == nodesBefore) {
        TraceLog(kNoNodesLog, file.CStr());
        return false;
    }
    if (CountEdges(graph) == edgesBefore) {
        TraceLog(kNoEdgesLog, file.CStr());
        return false;
    }
    return true;
}

void NavGraphLoader::Read(TXmlNode& root, NavGraph& graph) const
{
    TXmlNode* document = FirstElement(root);
    if (document == nullptr)
        return;
    if (TXmlNode* nodes = document->FindChild("Nodes"))
        ReadNodes(*nodes, graph);
    if (TXmlNode* edges = document->FindChild("Edges"))
        ReadEdges(*edges, graph);
}

} // namespace YOLT::Core::GraphNavigation
