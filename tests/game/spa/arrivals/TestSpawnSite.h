#pragma once

// A spawn site for the spawners' tests: the harness's level and main layer, a generator
// seeded by the test, a settable number of free waiting chairs, and a record of who came.

#include "engine/foundation/core/TMersenneTwister.h"
#include "game/spa/arrivals/SpawnSite.h"

#include <vector>

namespace YOLT::Velmora {

class BaseLevel;

class TestSpawnSite : public SpawnSite
{
public:
    TestSpawnSite(BaseLevel& level, uint32_t seed);

    TMersenneTwister& GetRandom() override { return mRandom; }
    SpaFloor* GetFloor() override;
    int32_t CountFreeWaitingChairs() override { return freeChairs; }
    void AddCustomer(std::unique_ptr<Customer> customer) override;
    void AddVisitor(std::unique_ptr<Core::Entity> visitor) override;
    TVec3 GetLastEntryPosition() override;
    TVec3 GetOtherEntryPosition() override;
    bool GetNodePosition(int32_t node, TVec3& position) override;
    void ReleaseReservedChair(Customer& customer) override;
    void StartWalking(Customer& customer) override;

    int32_t freeChairs = 3;
    std::vector<Customer*> customers;
    std::vector<Core::Entity*> visitors;
    std::vector<Customer*> released;
    std::vector<Customer*> walking;

private:
    BaseLevel& mLevel;
    TMersenneTwister mRandom;
};

} // namespace YOLT::Velmora
