/*
 * Drives NavGraphLoader over XML text and files and checks the NavGraph it fills. The fixture
 * parses a string into a TXmlNode and hands the root to Read, which adds to the shared mGraph.
 * Edges flattens the result node by node into "from>to:cost" text for one-line comparisons. Load
 * takes a file name instead and reports success, refusing a file that cannot be read or that gives
 * no nodes or no edges, with a log line naming the file. Cases reset mGraph first, since a second
 * read appends to what is already there.
 */
#include "game/core/nav/NavGraphLoader.h"

#include "engine/foundation/xml/TXmlNode.h"
#include "game/core/nav/NavGraph.h"
#include "tests/game/core/nav/NavFixtures.h"
#include "tests/support/DiskFixture.h"
#include "tests/support/LogLine.h"
#include "tests/support/RendererTestSupport.h"
#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using YOLT::Core::GraphNavigation::GraphEdge;
using YOLT::Core::GraphNavigation::NavGraph;
using YOLT::Core::GraphNavigation::NavGraphLoader;

class NavGraphLoaderTest : public ScriptTest
{
protected:
    void Read(const std::string& text)
    {
        TXmlNode root;
        root.LoadString(text.c_str());
        NavGraphLoader().Read(root, mGraph);
    }
    // The graph's edges as "from>to:cost" in list order.
    std::string Edges() const
    {
        std::string out;
        // Costs are cast to int here, so a stored 2.5 prints as 2.
        for (int32_t node = 0; node < mGraph.GetNodeCount(); ++node)
            for (const GraphEdge& edge : mGraph.GetEdges(node))
                out += std::to_string(edge.from) + ">" + std::to_string(edge.to) + ":" +
                       std::to_string(static_cast<int>(edge.cost)) + " ";
        return out;
    }

    // true makes the graph directed, so each edge is listed only under its From node.
    NavGraph mGraph{true};
};

TEST_F(NavGraphLoaderTest, NodeCoordinatesReadTheirLeadingDecimalNumber)
{
    struct TCase
    {
        const char* attributes;
        TVec3 position;
    };
    // Each coordinate takes its leading decimal number: "3px" gives 3, "-4e1z" gives -40 and "2."
    // gives 2. Text with no usable number, such as "left" or "inf", and the overflowing 1e999 give
    // 0. A Z that is absent, unreadable or 0 stays 1.
    const TCase cases[] = {
        {R"(X="12.5" Y="7")", TVec3(12.5f, 7.0f, 1.0f)},
        {R"(X="1" Y="2" Z="0")", TVec3(1.0f, 2.0f, 1.0f)},
        {R"(X="1" Y="2" Z="0.5")", TVec3(1.0f, 2.0f, 0.5f)},
        {R"(X="3px" Y="-4e1z" Z="2.")", TVec3(3.0f, -40.0f, 2.0f)},
        {R"(X="left" Y="" Z="far")", TVec3(0.0f, 0.0f, 1.0f)},
        {R"(X="0x10" Y="inf" Z="nan")", TVec3(0.0f, 0.0f, 1.0f)},
        {R"(X="1e999" Y=".5" Z="-.5")", TVec3(0.0f, 0.5f, -0.5f)},
    };
    for (const TCase& test : cases) {
        mGraph = NavGraph(true);
        Read(std::string("<G><Nodes><N ") + test.attributes + "/></Nodes></G>");
        ASSERT_EQ(mGraph.GetNodeCount(), 1) << test.attributes;
        EXPECT_EQ(mGraph.GetNode(0).position, test.position) << test.attributes;
        EXPECT_EQ(mGraph.GetNode(0).index, 0);
    }
}

TEST_F(NavGraphLoaderTest, EdgesReadIntegersAndKeepTheFirstOfARepeatedPair)
{
    // The repeated 0>1 keeps cost 2.5 and drops 7, "1.9" reads as node 1, and the unreadable cost
    // "x" becomes 0.
    Read(R"(<G><Nodes><A/><B/><C/></Nodes><Edges>
            <E From="0" To="1" Cost="2.5"/>
            <E From="0" To="1" Cost="7"/>
            <E From="1.9" To="2"/>
            <E From="2" To="0" Cost="x"/>
            </Edges></G>)");
    EXPECT_EQ(Edges(), "0>1:2 1>2:0 2>0:0 ");
}

TEST_F(NavGraphLoaderTest, EdgesNamingMissingNodesAreRefusedWithALogLine)
{
    // Only 1>0 names two existing nodes; the too-large To appears in the log clamped to
    // 2147483647.
    Read(R"(<G><Nodes><A/><B/></Nodes><Edges>
            <E From="0" To="2"/><E From="-1" To="0"/><E From="0" To="99999999999"/>
            <E From="1" To="0"/></Edges></G>)");
    EXPECT_EQ(Edges(), "1>0:0 ");
    EXPECT_EQ(CountInLog("nav: edge from 0 to 2 refused: the graph has no node 2 (2 nodes)"), 1)
        << Log();
    EXPECT_EQ(CountInLog("nav: edge from -1 to 0 refused"), 1) << Log();
    EXPECT_EQ(CountInLog("nav: edge from 0 to 2147483647 refused"), 1) << Log();
}

TEST_F(NavGraphLoaderTest, CommentsAmongNodesAndEdgesAreNeitherNodesNorEdges)
{
    // Comments inside Nodes take no node index, so B is still node 1 with X 9, and Y falls back to
    // 0.
    Read(R"(<G><Nodes><!-- the door --><A X="5"/><!-- the chair --><B X="9"/></Nodes>
            <Edges><!-- both ways --><E From="0" To="1"/><E From="1" To="0"/></Edges></G>)");
    ASSERT_EQ(mGraph.GetNodeCount(), 2);
    EXPECT_EQ(mGraph.GetNode(0).position, TVec3(5.0f, 0.0f, 1.0f));
    EXPECT_EQ(mGraph.GetNode(1).position, TVec3(9.0f, 0.0f, 1.0f));
    EXPECT_EQ(Edges(), "0>1:0 1>0:0 ");
}

TEST_F(NavGraphLoaderTest, TheDocumentIsTheFirstElementAfterDeclarationsAndComments)
{
    mGraph = NavGraph(true);
    EXPECT_TRUE(NavGraphLoader().Load(NavFixture("spa.xml").c_str(), mGraph));
    EXPECT_EQ(mGraph.GetNodeCount(), 6);
    EXPECT_EQ(mGraph.GetNode(2).position, TVec3(100.0f, 200.0f, 1.0f));
    EXPECT_EQ(Edges(), "0>1:1 1>2:1 1>3:1 2>1:1 2>5:1 3>1:1 3>4:1 4>3:1 4>5:3 5>2:1 5>4:3 "
                       "5>1:0 ");
}

TEST_F(NavGraphLoaderTest, MissingPartsAddNothingAndStillSucceed)
{
    struct TCase
    {
        const char* text;
        int nodes;
        const char* edges;
    };
    // Edges placed before Nodes still link the nodes that follow. Only the first Nodes element is
    // read, so the second pair of nodes is never added.
    const TCase cases[] = {
        {"", 0, ""},
        {"<G/>", 0, ""},
        {"<G><Edges><E From='0' To='0'/></Edges></G>", 0, ""},
        {"<G><Nodes><A/><B/></Nodes></G>", 2, ""},
        {"<G><Edges><E From='0' To='1'/></Edges><Nodes><A/><B/></Nodes></G>", 2, "0>1:0 "},
        {"<G><Nodes><A/></Nodes><Nodes><B/><C/></Nodes></G>", 1, ""},
    };
    for (const TCase& test : cases) {
        mGraph = NavGraph(true);
        Read(test.text);
        EXPECT_EQ(mGraph.GetNodeCount(), test.nodes) << test.text;
        EXPECT_EQ(Edges(), test.edges) << test.text;
    }
}

// A floor that cannot be walked is refused, and the log names its file.
TEST_F(NavGraphLoaderTest, AFloorWithoutNodesOrEdgesOrThatCannotBeReadIsRefusedByName)
{
    struct TCase
    {
        const char* name;
        const char* text; // null: no such file
        bool loads;
        const char* log;
    };
    // Load refuses every case but the walkable one, each with its own log template filled in with
    // the file's virtual name.
    const TCase cases[] = {
        {"missing", nullptr, false, NavGraphLoader::kUnreadableLog},
        {"empty", "", false, NavGraphLoader::kNoNodesLog},
        {"garbage", "\x01\x02 not a floor <<<", false, NavGraphLoader::kNoNodesLog},
        {"no nodes", "<G><Edges><E From='0' To='0'/></Edges></G>", false,
         NavGraphLoader::kNoNodesLog},
        {"no edges", "<G><Nodes><A/><B/></Nodes></G>", false, NavGraphLoader::kNoEdgesLog},
        {"walkable", "<G><Nodes><A/><B/></Nodes><Edges><E From='0' To='1'/></Edges></G>", true,
         nullptr},
    };
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "floors";
    std::filesystem::create_directories(folder);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::filesystem::path file = folder / (std::string(test.name) + ".xml");
        // Removing the file first keeps the missing case missing when the temporary folder
        // survives an earlier run.
        std::filesystem::remove(file);
        if (test.text != nullptr)
            std::ofstream(file, std::ios::binary) << test.text;
        // The loader is given the virtual name, and that same name must appear in the log line.
        const std::string name = DiskFixture(file.string());
        TLogCapture log;
        mGraph = NavGraph(true);
        EXPECT_EQ(NavGraphLoader().Load(name.c_str(), mGraph), test.loads);
        if (test.log != nullptr) {
            EXPECT_TRUE(log.Has(LogLine(test.log, name.c_str()))) << log.Text();
        }
    }
}

TEST_F(NavGraphLoaderTest, ASecondLoadAppendsNodesAndUsesItsEdgesAsTheyStand)
{
    Read("<G><Nodes><A X='1'/><B X='2'/></Nodes><Edges><E From='0' To='1'/></Edges></G>");
    // The second document's edge uses its indices as written: 0 to 2 joins A with the new C, not
    // offset past the first two nodes.
    Read("<G><Nodes><C X='3'/></Nodes><Edges><E From='0' To='2'/></Edges></G>");
    ASSERT_EQ(mGraph.GetNodeCount(), 3);
    EXPECT_EQ(mGraph.GetNode(2).position.x, 3.0f);
    EXPECT_EQ(mGraph.GetNode(2).index, 2);
    EXPECT_EQ(Edges(), "0>1:0 0>2:0 ");
}

} // namespace
