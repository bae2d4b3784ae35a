#include "tools/contentcheck/LevelDayCheck.h"

#include "tools/contentcheck/ContentFolder.h"
#include "tools/contentcheck/ScriptRunner.h"
#include "tools/support/InputLimits.h"
#include "tools/support/ToolFiles.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

namespace {

// These global names must match those assigned in kLevelStandIns, or Run reads back empty lists.
constexpr const char* kProblems = "gSpaProblems";
constexpr const char* kFloors = "gSpaFloors";
constexpr const char* kNodes = "gSpaNodes";     // "node<TAB>who"
constexpr const char* kEntries = "gSpaEntries"; // entry node numbers
constexpr const char* kLookups = "gSpaLookups"; // "name<TAB>who"
// Story pages: "title key<TAB>content key<TAB>content x<TAB>content y".
constexpr const char* kStoryPages = "gSpaStoryPages";
constexpr const char* kTills = "gSpaTills"; // "name<TAB>queue places<TAB>who"
// What stands in the room: "who<TAB>picture<TAB>at<TAB>dispX<TAB>dispY<TAB>x<TAB>y", at a
// node (its number) or, with at "-", at the point (x, y).
constexpr const char* kPlaced = "gSpaPlaced";
constexpr int kMostCustomerNodes = 5;

// The level functions as recording stand-ins. A call of anything else fails the run.
constexpr const char* kLevelStandIns = R"(
gSpaProblems, gSpaFloors, gSpaNodes, gSpaEntries, gSpaLookups = {}, {}, {}, {}, {}
gSpaTills, gSpaPlaced = {}, {}
local calls = 0
local foodTable = false
local function Note(list, text) table.insert(list, text) end
local function Problem(text) Note(gSpaProblems, text) end
local function Node(n, who)
    calls = calls + 1
    if type(n) ~= "number" then
        Problem(who .. " names no node")
        return
    end
    Note(gSpaNodes, n .. "\t" .. who)
end
local function Named(t, creator)
    if type(t) ~= "table" then
        Problem(creator .. " without its table")
        return nil
    end
    return creator .. " " .. tostring(t.EntityName)
end
function LoadNavigationGraph(file)
    if calls > 0 then Problem("LoadNavigationGraph is not the map script's first call") end
    calls = calls + 1
    Note(gSpaFloors, tostring(file))
end
function SetCustomerEntryNodes(list)
    calls = calls + 1
    for i = 1, table.getn(list) do
        Node(list[i].node, "entry " .. i)
        Note(gSpaEntries, tostring(list[i].node))
    end
end
local function Plain() calls = calls + 1 end
SetCustomerPatienceTimer, SetSpawnTimeRanges = Plain, Plain
SetJanitorEntryPoint, SetMassageHelperEntryPoint, SetFoodHelperEntryPoint = Plain, Plain, Plain
function SetVillainSpyingNodes(a, b)
    Node(a, "the villain's first spying place")
    Node(b, "the villain's second spying place")
    if type(a) == "number" and a <= 0 then
        Problem("the villain's first spying node is " .. a .. ": he never comes")
    end
end
local kinds = { "Businessman", "BusinessWoman", "OldLadie", "Hippie", "HollywoodTwins",
                "Metrosexual", "Mother", "MrMuscles", "OldMan", "PregnantWoman", "YoungBoy" }
for i = 1, table.getn(kinds) do
    _G["RegisterCustomer" .. kinds[i]] = Plain
end
local function Place(who, picture, node, dispX, dispY, x, y)
    if node == nil and (type(x) ~= "number" or type(y) ~= "number") then return end
    if node ~= nil and type(node) ~= "number" then return end
    if type(dispX) ~= "number" then dispX = 0 end
    if type(dispY) ~= "number" then dispY = 1 end
    Note(gSpaPlaced, who .. "\t" .. picture .. "\t" .. tostring(node or "-") .. "\t" ..
         dispX .. "\t" .. dispY .. "\t" .. tostring(x or 0) .. "\t" .. tostring(y or 0))
end
local function Station(creator)
    return function(t)
        local who = Named(t, creator)
        if not who then return end
        Node(t.node, who)
        Place(who, creator, t.node, t.dispX, t.dispY)
        if t.customerNodes then
            if table.getn(t.customerNodes) > 5 then
                Problem(who .. " has more than 5 customer places")
            end
            for i = 1, table.getn(t.customerNodes) do
                Node(t.customerNodes[i], who .. "'s customer place " .. i)
            end
        end
        if creator == "StationFoodTable" then foodTable = true end
        if creator == "StationCashRegister" then
            local places = 0
            if t.customerNodes then places = table.getn(t.customerNodes) - 1 end
            for i = 2, places + 1 do
                Place(who .. "'s queue place " .. (i - 1), "StationCashRegisterSlot",
                      t.customerNodes[i], 0, 0)
            end
            if places < 0 then places = 0 end
            Note(gSpaTills, tostring(t.EntityName) .. "\t" .. places .. "\t" .. who)
        end
    end
end
local stations = { "StationWaitingChair", "StationChangingRoomIn", "StationChangingRoomOut",
                   "StationTreatmentChair", "StationMassageTable", "StationShiatsuMat",
                   "StationShower", "StationJacuzzi", "StationCashRegister", "StationFoodTable",
                   "StationIncense", "StationRadio", "StationRestRoom", "StationTreatmentTable" }
for i = 1, table.getn(stations) do
    _G[stations[i]] = Station(stations[i])
end
local function Worker(creator)
    return function(t)
        local who = Named(t, creator)
        if not who then return end
        Node(t.restNode, who .. "'s rest place")
        if creator == "FoodHelper" and not foodTable then
            Problem("the FoodHelper comes before a food table")
        end
    end
end
Jade, Janitor = Worker("Jade"), Worker("Janitor")
MassageHelper, FoodHelper = Worker("MassageHelper"), Worker("FoodHelper")
local function Picture(creator)
    return function(t)
        local who = Named(t, creator)
        if not who then return end
        calls = calls + 1
        local name = t.textureName
        if type(name) == "string" and string.sub(name, -4) ~= ".xml" then
            Note(gSpaLookups, name .. "\t" .. who)
        end
        if creator == "Decoration" and type(name) == "string" then
            Place(who, name, nil, 0, 0, t.x, t.y)
        end
    end
end
Decoration, TreatmentBin = Picture("Decoration"), Picture("TreatmentBin")
Treatment, CreateDecorationParticles = Plain, Plain
)";

// Records each StoryPage call as eight tab-joined fields. Non-strings become "" and non-numbers
// "0", so every line has the same number of fields in the same order.
constexpr const char* kStoryStandIn = R"(
gSpaStoryPages = {}
local function Key(value)
    if type(value) == "string" then
        return value
    end
    return ""
end
local function Number(value)
    if type(value) == "number" then
        return tostring(value)
    end
    return "0"
end
function StoryPage(t)
    table.insert(gSpaStoryPages, Key(t.TitleText) .. "\t" .. Key(t.ContentText) .. "\t" ..
                                 Number(t.ContentX) .. "\t" .. Number(t.ContentY) .. "\t" ..
                                 Key(t.CountryBg) .. "\t" .. Key(t.LeftChar) .. "\t" ..
                                 Key(t.RightChar) .. "\t" .. Key(t.AdditionalWidgets))
end
)";

// The number in the attribute name="..." of an XML element's text; 0 without it.
double Attribute(const std::string& element, const std::string& name)
{
    // The leading space keeps a longer name ending the same way from matching: " X=\"" does not
    // match within " MaxX=\"". The offset name.size() + 3 skips the space, the name, '=' and the
    // quote; atof gives 0 for text that is no number.
    const size_t at = element.find(" " + name + "=\"");
    return at == std::string::npos ? 0.0 : std::atof(element.c_str() + at + name.size() + 3);
}

std::pair<std::string, std::string> Split(const std::string& entry)
{
    // Only the first tab splits, so the second part keeps the later tabs for the next Split. An
    // entry with no tab gives the whole entry and "".
    const size_t tab = entry.find('\t');
    if (tab == std::string::npos)
        return {entry, std::string()};
    return {entry.substr(0, tab), entry.substr(tab + 1)};
}

} // namespace

LevelDayCheck::LevelDayCheck(const ContentFolder& folder, std::string mapScript,
                             std::string dayScript, std::set<std::string> listed)
    : mFolder(folder), mMapScript(std::move(mapScript)), mDayScript(std::move(dayScript)),
      mListed(std::move(listed))
{
}

bool LevelDayCheck::Read(const std::string& file, std::string& text)
{
    std::string reason;
    // File names are relative to the folder, so they are joined to its root with '/'.
    if (ReadWholeFile(mFolder.Root() + "/" + file, kMaxScriptBytes, text, reason))
        return true;
    mProblems.push_back(file + ": cannot be read: " + reason);
    return false;
}

void LevelDayCheck::Run()
{
    std::string map;
    std::string day;
    // The map is read first. If either read fails, a problem is recorded and nothing else runs,
    // leaving the floor and every list empty.
    if (!Read(mMapScript, map) || !Read(mDayScript, day))
        return;
    std::map<std::string, std::vector<std::string>> values;
    std::string error;
    if (!ScriptRunner().RunTogether(
            {{"the level functions", kLevelStandIns}, {mMapScript, map}, {mDayScript, day}},
            {kProblems, kFloors, kNodes, kEntries, kLookups, kTills, kPlaced}, values, error)) {
        // A failed run replaces every other finding for the level with this single line.
        mProblems.push_back(mDayScript + " (after " + mMapScript + ") fails: " + error);
        return;
    }
    for (const std::string& problem : values[kProblems])
        mProblems.push_back(mDayScript + " (after " + mMapScript + "): " + problem);
    if (values[kFloors].empty())
        mProblems.push_back(mMapScript + ": loads no floor (LoadNavigationGraph)");
    else
        mFloor = values[kFloors].front();
    // This must follow the floor assignment above, because CheckNodes reads mFloor to find the
    // navigation file.
    CheckNodes(values[kNodes], values[kEntries]);
    for (const std::string& entry : values[kTills]) {
        const auto [name, rest] = Split(entry);
        const auto [places, who] = Split(rest);
        mTills.push_back({name, who, std::atoi(places.c_str())});
    }
    // This must follow CheckNodes, whose CountFloorNodes call fills the node positions this reads.
    ReadPlacements(values[kPlaced]);
    for (const std::string& entry : values[kLookups]) {
        const auto [name, who] = Split(entry);
        mLookups.push_back(name);
        // The name is compared exactly as the script wrote it against the names from the day's
        // asset lists.
        if (mListed.count(name) == 0)
            mProblems.push_back(mDayScript + ": " + who + " shows " + name +
                                ", which none of the day's asset lists names");
    }
}

void LevelDayCheck::CheckNodes(const std::vector<std::string>& nodes,
                               const std::vector<std::string>& entries)
{
    bool exit = false;
    // Any entry whose number reads as zero counts as node 0.
    for (const std::string& entry : entries)
        exit = exit || std::atof(entry.c_str()) == 0.0;
    // Entry nodes {0, 3} pass; {3, 4} lack node 0 and {0} has only one, so both fail.
    if (entries.size() < 2 || !exit)
        mProblems.push_back(mMapScript +
                            ": needs at least two customer entry nodes, node 0 among them");
    if (mFloor.empty() || !mFolder.Has(mFloor))
        return; // the floor's own absence is reported as a missing name
    const int count = CountFloorNodes();
    // An unreadable floor skips the range checks without a problem line.
    if (count < 0)
        return;
    for (const std::string& entry : nodes) {
        const auto [node, who] = Split(entry);
        const double number = std::atof(node.c_str());
        // Valid nodes run from 0 to count - 1: with 10 nodes on the floor, both 10 and -1 are
        // reported.
        if (number < 0.0 || number >= count)
            mProblems.push_back(mDayScript + " (after " + mMapScript + "): " + who + " is node " +
                                node + ", but " + mFloor + " has " + std::to_string(count) +
                                " nodes");
    }
}

int LevelDayCheck::CountFloorNodes()
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(mFolder.Root() + "/" + mFloor, kMaxXmlFileBytes, text, reason))
        return -1;
    const size_t begin = text.find("<Nodes>");
    // The search for the end starts at the opening tag, so a "</Nodes>" earlier in the file is not
    // taken for it.
    const size_t end = text.find("</Nodes>", begin == std::string::npos ? 0 : begin);
    if (begin == std::string::npos || end == std::string::npos)
        return 0;
    const std::string nodes = text.substr(begin, end - begin);
    int count = 0;
    // Each "<n " element counts as one node; its place in mNodePositions is its node number,
    // starting at 0.
    for (size_t at = nodes.find("<n "); at != std::string::npos; at = nodes.find("<n ", at + 1)) {
        ++count;
        const size_t end = nodes.find('>', at);
        // The element text is cut at its first '>' so that Attribute reads only this node's own
        // attributes.
        const std::string node = nodes.substr(at, end == std::string::npos ? end : end - at);
        mNodePositions.push_back({Attribute(node, "X"), Attribute(node, "Y")});
    }
    // The loader takes every child of <Nodes> for a node, a comment too.
    if (nodes.find("<!--") != std::string::npos)
        mProblems.push_back(mFloor + ": a comment among the nodes, which the game reads as a "
                                     "node at (0, 0) and so numbers the nodes after it wrongly");
    // The count comes from the "<n " elements alone, so a comment does not add to it.
    return count;
}

void LevelDayCheck::ReadPlacements(const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        const auto [who, rest] = Split(entry);
        const auto [picture, rest2] = Split(rest);
        const auto [at, rest3] = Split(rest2);
        const auto [dispX, rest4] = Split(rest3);
        const auto [dispY, rest5] = Split(rest4);
        const auto [x, y] = Split(rest5);
        // A placement at a point keeps its x and y and a displacement of 0.
        TPlacement placement{who, picture, std::atof(x.c_str()), std::atof(y.c_str()), 0.0, 0.0};
        if (at != "-") {
            const int node = std::atoi(at.c_str());
            // mNodePositions is empty when the floor could not be read, so every node placement is
            // then dropped.
            if (node < 0 || node >= static_cast<int>(mNodePositions.size()))
                continue; // reported as a node the floor lacks
            placement.mX = mNodePositions[static_cast<size_t>(node)].first;
            placement.mY = mNodePositions[static_cast<size_t>(node)].second;
            placement.mDispX = std::atof(dispX.c_str());
            placement.mDispY = std::atof(dispY.c_str());
        }
        mPlacements.push_back(placement);
    }
}

bool LevelDayCheck::ReadStoryPages(const std::string& text, const std::string& chunkName,
                                   std::vector<TStoryPage>& pages, std::string& error)
{
    std::map<std::string, std::vector<std::string>> values;
    if (!ScriptRunner().RunTogether({{"the story page", kStoryStandIn}, {chunkName, text}},
                                    {kStoryPages}, values, error))
        return false;
    for (const std::string& line : values[kStoryPages]) {
        std::istringstream fields(line);
        TStoryPage page;
        std::string x;
        std::string y;
        std::getline(fields, page.mTitle, '\t');
        std::getline(fields, page.mContent, '\t');
        std::getline(fields, x, '\t');
        std::getline(fields, y, '\t');
        std::getline(fields, page.mCountry, '\t');
        std::getline(fields, page.mLeftChar, '\t');
        std::getline(fields, page.mRightChar, '\t');
        // The widgets come last and are read whole, whatever they hold.
        std::getline(fields, page.mWidgets, '\0');
        page.mContentX = std::atoi(x.c_str());
        page.mContentY = std::atoi(y.c_str());
        pages.push_back(page);
    }
    return true;
}
