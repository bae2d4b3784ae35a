#pragma once

// The fixture of the stations' tests: the spa harness with the "garden" level (sublevel
// 1) started and the stations' built-in configuration.
// Pictures for the stations come as extra content (Pictures).

#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora::Testing {

class StationLevelTest : public EngineStateTest
{
protected:
    // Extra content files (path, bytes) for the harness.
    virtual std::vector<std::pair<std::string, std::string>> Pictures() const { return {}; }

    void SetUp() override
    {
        SpaHarness::Options options;
        options.content = Pictures();
        ASSERT_TRUE(mHarness.Start(options));
        mLevel = mHarness.StartLevel("garden", 1);
        ASSERT_NE(mLevel, nullptr);
        // The built-in times (the level's configuration script changed some).
        StationConfigurationTable::Instance().Reset();
    }

    void TearDown() override { StationConfigurationTable::Instance().Reset(); }

    TraitStationDouble* AddTraitStation(StationKind kind)
    {
        auto station = std::make_unique<TraitStationDouble>(kind);
        return static_cast<TraitStationDouble*>(mLevel->AddStation(std::move(station)));
    }

    bool Send(Core::Entity* from, Station& to, StationMessage message)
    {
        return mLevel->GetDispatcher().DispatchMsg(0, from, &to, ToNumber(message));
    }

    // The trace lines since the given count, without their times.
    std::vector<std::string> TraceSince(size_t count) const
    {
        std::vector<std::string> out;
        const std::vector<std::string>& trace = mHarness.GetTrace();
        for (size_t i = count; i < trace.size(); ++i)
            out.push_back(trace[i].substr(trace[i].find(' ') + 1));
        return out;
    }

    SpaHarness mHarness;
    BaseLevel* mLevel = nullptr;
};

} // namespace YOLT::Velmora::Testing
