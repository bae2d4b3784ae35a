#pragma once

// A test double of a station for the workers' tests: a station of a chosen kind without
// a state machine that records the telegram numbers it receives, takes an arriving
// worker (1) as its worker and answers her with a chosen telegram (2 work, 5 release,
// 7 wait; -1 for none), as a station's state would.

#include "game/core/ai/Telegram.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"

#include <cstdint>
#include <vector>

namespace YOLT::Velmora::Testing {

class WorkerStationDouble : public Core::Identified<Station, "WorkerStationDouble">
{
public:
    static constexpr int32_t kArrived = 1;

    explicit WorkerStationDouble(int32_t answerToArrival = -1,
                                 StationKind kind = StationKind::MassageTable)
        : Identified(kind), answerToArrival(answerToArrival)
    {
    }

    bool HandleMessage(const Core::Telegram& telegram) override
    {
        received.push_back(telegram.msg);
        auto* worker = Core::KindCast<Core::Entity>(telegram.sender);
        BaseLevel* level = BaseLevel::GetCurrent();
        if (telegram.msg == kArrived)
            SetWorker(worker, true);
        if (telegram.msg == kArrived && answerToArrival >= 0 && worker != nullptr &&
            level != nullptr)
            level->GetDispatcher().DispatchMsg(0, this, worker, answerToArrival);
        return true;
    }

    // A telegram from this station to receiver (delay 0); the receiver's answer.
    bool Send(Core::Entity& receiver, int32_t message)
    {
        BaseLevel* level = BaseLevel::GetCurrent();
        return level != nullptr && level->GetDispatcher().DispatchMsg(0, this, &receiver, message);
    }

    int32_t answerToArrival;
    std::vector<int32_t> received;
};

} // namespace YOLT::Velmora::Testing
