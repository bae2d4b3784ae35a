#pragma once

// A station of any kind for the customers' tests: serving or not and waiting for a worker
// or not as the test says, its
// own queue place when it is a cash register (unless its queue is full), anchored at the bottom
// centre of its picture, and recording the numbers of the telegrams it gets. A real station entity
// of its own class, in the level's station list.

#include "game/core/ai/Telegram.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationIdle.h"

#include <cstdint>
#include <vector>

namespace YOLT::Velmora::Testing {

class StationDouble : public Core::Identified<Station, "StationDouble">
{
public:
    StationDouble(StationKind kind, bool serves) : Identified(kind), mServes(serves)
    {
        GetStateMachine().ChangeState(&StateStationIdle::Instance());
        AnchorAtBottomCentre();
    }

    bool ServesCustomer() const override { return mServes; }
    // With needsWorker the station waits for a worker before it starts on a customer.
    bool IsWorkerOperated() const override { return needsWorker; }
    Station* FindQueuePlace() override
    {
        return GetKind() == StationKind::CashRegister && !queueFull ? this : nullptr;
    }
    bool HandleMessage(const Core::Telegram& telegram) override
    {
        received.push_back(telegram.msg);
        return Station::HandleMessage(telegram);
    }

    std::vector<int32_t> received;
    // A cash register without a queue place.
    bool queueFull = false;
    bool needsWorker = false;

private:
    bool mServes;
};

} // namespace YOLT::Velmora::Testing
