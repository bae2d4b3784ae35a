#pragma once

// The spa level as the spawners' site: the level's generator (the game's), its waiting chairs, its
// customer list and main layer, its entry nodes and floor; a passer-by gives up her
// reserved chair (telegram CustomerGone) and walks in StateCustomerWalking. Main thread
// only.

#include "game/spa/arrivals/SpawnSite.h"

namespace YOLT::Velmora {

class BaseLevel;

class LevelSpawnSite : public SpawnSite
{
public:
    explicit LevelSpawnSite(BaseLevel& level) : mLevel(level) {}

    TMersenneTwister& GetRandom() override;
    SpaFloor* GetFloor() override;
    int32_t CountFreeWaitingChairs() override;
    void AddCustomer(std::unique_ptr<Customer> customer) override;
    void AddVisitor(std::unique_ptr<Core::Entity> visitor) override;
    TVec3 GetLastEntryPosition() override;
    TVec3 GetOtherEntryPosition() override;
    bool GetNodePosition(int32_t node, TVec3& position) override;
    void ReleaseReservedChair(Customer& customer) override;
    void StartWalking(Customer& customer) override;

private:
    BaseLevel& mLevel;
};

} // namespace YOLT::Velmora
