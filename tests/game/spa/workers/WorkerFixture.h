#pragma once

// The workers' tests' fixture: the spa harness with a day of a fixture level whose day
// script the test writes (it makes the workers), station doubles on the main layer, and
// a way to call a worker as a station does.

#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/Worker.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWalking.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/game/spa/workers/WorkerStationDouble.h"
#include "tests/support/EngineStateTest.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora::Testing {

// A station double's answers that start a worker's work and end it.
inline constexpr int32_t kWork = ToNumber(WorkerMessage::StartWorking);
inline constexpr int32_t kWorkDone = ToNumber(WorkerMessage::WorkDone);
// Two places of the garden room that the tests put stations at.
inline const TVec3 kNode2(400, 500, 0);
inline const TVec3 kNode5(400, 300, 0);

class WorkerFixture : public EngineStateTest
{
protected:
    // Starts a day of level (its first sublevel) whose day script is script.
    BaseLevel* StartDay(const std::string& script, const char* level = "garden", uint32_t seed = 1)
    {
        SpaHarness::Options options;
        options.seed = seed;
        options.content = mExtraContent;
        options.content.push_back({std::string("scripts/levels/") + level + "1.lua", script});
        if (!mHarness.Start(options))
            return nullptr;
        mLevel = mHarness.StartLevel(level, 0);
        // The day starts on the level's first update (its workers go idle there).
        if (mLevel != nullptr)
            mHarness.RunUpdates(1);
        return mLevel;
    }

    // StartDay, then the level's worker of kind T (GetJade and the like); null when the
    // day or the worker is missing.
    template <class T>
    T* StartWith(const std::string& script, T* (BaseLevel::*get)() const,
                 const char* level = "garden")
    {
        return StartDay(script, level) != nullptr ? (mLevel->*get)() : nullptr;
    }

    WorkerStationDouble& AddStation(int32_t answer, const TVec3& at,
                                    StationKind kind = StationKind::MassageTable)
    {
        auto owned = std::make_unique<WorkerStationDouble>(answer, kind);
        WorkerStationDouble* station = owned.get();
        station->SetPosition(at);
        mLevel->AddStation(std::move(owned));
        return *station;
    }

    // Calls worker to station as a station's call does once stations exist: queued at
    // spot, and she walks when idle.
    static void Queue(Worker& worker, WorkerStationDouble& station, const TVec3& spot)
    {
        worker.AddDestination(&station, spot);
        if (worker.GetStateMachine().IsInState(WorkerIdle::Instance()))
            worker.GetStateMachine().ChangeState(&WorkerWalking::Instance());
    }

    // Runs updates until done; false when maxUpdates did not do it.
    bool RunUntil(const std::function<bool()>& done, int maxUpdates = 2000)
    {
        for (int i = 0; i < maxUpdates; ++i) {
            if (done())
                return true;
            mHarness.RunUpdates(1);
        }
        return done();
    }

    static bool IsIn(const Worker& worker, const Core::State<Worker>& state)
    {
        return worker.GetStateMachine().IsInState(state);
    }

    static bool Near(const TVec3& a, const TVec3& b, float tolerance = 3.0f)
    {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    }

    SpaHarness mHarness;
    BaseLevel* mLevel = nullptr;
    // More content for StartDay (path below assets/, bytes).
    std::vector<std::pair<std::string, std::string>> mExtraContent;
};

} // namespace YOLT::Velmora::Testing
