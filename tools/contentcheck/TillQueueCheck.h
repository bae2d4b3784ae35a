#pragma once
// How many customers a cash register may hold in its queue on a given day: its class's
// base capacity (level/stationconfiguration.lua) plus the capacity increment of each
// upgrade state the shop has sold for it by then (level/upgrades.lua, which names the
// register by its entity name and the level and day, both from 1, from which the state is
// on sale). A register needs a queue place for each of them: a customer without her place
// walks to node 0, the entrance door.

#include <string>
#include <vector>

class ContentFolder;

class TillQueueCheck
{
public:
    explicit TillQueueCheck(const ContentFolder& folder);

    // Runs both scripts with stand-ins; a script that fails is a problem. Without either
    // file there is nothing to check.
    void Read();

    const std::vector<std::string>& Problems() const { return mProblems; }

    // The largest queue of the register named name on day `day` of level `level` (both
    // from 1); -1 when the configuration gives no base capacity.
    int LargestQueue(const std::string& name, int level, int day) const;

private:
    struct TUpgrade
    {
        std::string mName;
        int mState = 0;
        int mLevel = 0;
        int mDay = 0;
    };

    bool Run(const std::string& file, const std::string& standIn,
             const std::vector<std::string>& lists, std::vector<std::vector<std::string>>& values);

    const ContentFolder& mFolder;
    std::vector<std::string> mProblems;
    int mBaseCapacity = -1;
    std::vector<int> mIncrements; // the capacity increment of upgrade states 2, 3, ...
    std::vector<TUpgrade> mUpgrades;
};
