/*
 * Reads a cash register's queue capacities by running the two level scripts, each after a short
 * Lua prelude that defines the registration function the script calls so that each call records
 * plain strings into global lists. Run executes one script with its prelude and hands back the
 * named lists in the order asked, so Read reads them by position. Read must run before
 * LargestQueue. A missing file, an unreadable file or a failing script leaves mBaseCapacity at -1,
 * and LargestQueue then gives -1.
 */
#include "tools/contentcheck/TillQueueCheck.h"

#include "tools/contentcheck/ContentFolder.h"
#include "tools/contentcheck/ScriptRunner.h"
#include "tools/support/InputLimits.h"
#include "tools/support/ToolFiles.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

constexpr const char* kConfiguration = "level/stationconfiguration.lua";
constexpr const char* kUpgrades = "level/upgrades.lua";
constexpr const char* kBase = "gTillBase";
constexpr const char* kIncrements = "gTillIncrements";
constexpr const char* kSold = "gTillUpgrades"; // "name<TAB>state<TAB>level<TAB>day"

// Only the StationCashRegister entry counts. Every call appends its base capacity, and appends one
// increment per upgrade step, 0 when a step has none, so increment i belongs to state i + 1.
constexpr const char* kConfigurationStandIn = R"(
gTillBase, gTillIncrements = {}, {}
function SetStationConfiguration(t)
    local till = t.StationCashRegister
    if type(till) ~= "table" then return end
    local base = till.BaseConfiguration
    if type(base) == "table" and type(base.baseCapacity) == "number" then
        table.insert(gTillBase, tostring(base.baseCapacity))
    end
    if type(till.Upgrades) ~= "table" then return end
    for i = 1, table.getn(till.Upgrades) do
        local step = till.Upgrades[i]
        local increment = 0
        if type(step) == "table" and type(step.capacityIncrement) == "number" then
            increment = step.capacityIncrement
        end
        table.insert(gTillIncrements, tostring(increment))
    end
end
)";

// Each RegisterUpgrade call becomes one tab-joined line. tostring turns a missing field into
// "nil", which atoi later reads as 0.
constexpr const char* kUpgradesStandIn = R"(
gTillUpgrades = {}
function RegisterUpgrade(t)
    table.insert(gTillUpgrades, tostring(t.EntityName) .. "\t" .. tostring(t.UpgradeState) ..
                 "\t" .. tostring(t.Level) .. "\t" .. tostring(t.SubLevel))
end
)";

// Keeps empty parts: "a\t\tb" gives three parts, "a" gives one, and an empty text gives one empty
// part.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', begin)) {
        parts.push_back(text.substr(begin, tab - begin));
        begin = tab + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

} // namespace

TillQueueCheck::TillQueueCheck(const ContentFolder& folder) : mFolder(folder) {}

// Both chunks run together, so the file's calls reach the functions the prelude defines. values is
// appended to, one list per name in lists; a global the script never filled gives an empty list.
bool TillQueueCheck::Run(const std::string& file, const std::string& standIn,
                         const std::vector<std::string>& lists,
                         std::vector<std::vector<std::string>>& values)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(mFolder.Root() + "/" + file, kMaxScriptBytes, text, reason)) {
        mProblems.push_back(file + ": cannot be read: " + reason);
        return false;
    }
    std::map<std::string, std::vector<std::string>> found;
    std::string error;
    if (!ScriptRunner().RunTogether({{"the till's stand-ins", standIn}, {file, text}}, lists, found,
                                    error)) {
        mProblems.push_back(file + " fails: " + error);
        return false;
    }
    for (const std::string& list : lists)
        values.push_back(found[list]);
    return true;
}

void TillQueueCheck::Read()
{
    if (!mFolder.Has(kConfiguration) || !mFolder.Has(kUpgrades))
        return;
    std::vector<std::vector<std::string>> configuration;
    std::vector<std::vector<std::string>> upgrades;
    if (!Run(kConfiguration, kConfigurationStandIn, {kBase, kIncrements}, configuration) ||
        !Run(kUpgrades, kUpgradesStandIn, {kSold}, upgrades))
        return;
    // With several base capacities recorded, the last one is used.
    if (!configuration[0].empty())
        mBaseCapacity = std::atoi(configuration[0].back().c_str());
    for (const std::string& increment : configuration[1])
        mIncrements.push_back(std::atoi(increment.c_str()));
    for (const std::string& entry : upgrades[0]) {
        const std::vector<std::string> parts = SplitTabs(entry);
        // A line that does not split into exactly four parts, for example because a name holds a
        // tab, is dropped.
        if (parts.size() == 4)
            mUpgrades.push_back({parts[0], std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str()),
                                 std::atoi(parts[3].c_str())});
    }
}

// Example: base 3, increments {2, 1}, state 3 on sale from level 2 day 4. On level 2 day 3 the
// state stays 1, so the result is 3. From day 4 on, or on any day of level 3, it is 3 + 2 + 1 = 6.
int TillQueueCheck::LargestQueue(const std::string& name, int level, int day) const
{
    if (mBaseCapacity < 0)
        return -1;
    // max keeps the highest state on sale, so a lower state sold later never lowers it. The loop
    // also stops at the end of mIncrements.
    int state = 1; // the register as built
    for (const TUpgrade& upgrade : mUpgrades) {
        const bool onSale =
            upgrade.mLevel < level || (upgrade.mLevel == level && upgrade.mDay <= day);
        if (upgrade.mName == name && onSale)
            state = std::max(state, upgrade.mState);
    }
    int capacity = mBaseCapacity;
    for (int k = 0; k + 1 < state && k < static_cast<int>(mIncrements.size()); ++k)
        capacity += mIncrements[static_cast<size_t>(k)];
    return capacity;
}
