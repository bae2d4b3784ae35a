/*
 * Answers the spawners' SpawnSite questions by forwarding each one to the BaseLevel it was built
 * with: the level's generator, its waiting-chair count, its customer list and entity layer, and
 * node positions read from its navigation graph. A passer-by leaves the customer flow by telling
 * her target chair CustomerGone and then switching to the walking state.
 */
#include "game/spa/arrivals/LevelSpawnSite.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

SpaFloor* LevelSpawnSite::GetFloor()
{
    // The level itself serves as the floor, so this never returns null.
    return &mLevel;
}

TMersenneTwister& LevelSpawnSite::GetRandom()
{
    return mLevel.GetRandom();
}

int32_t LevelSpawnSite::CountFreeWaitingChairs()
{
    return mLevel.CountAvailableStations(StationKindId::WaitingChair);
}

void LevelSpawnSite::AddCustomer(std::unique_ptr<Customer> customer)
{
    mLevel.AddCustomer(std::move(customer));
}

void LevelSpawnSite::AddVisitor(std::unique_ptr<Core::Entity> visitor)
{
    mLevel.AddEntity(std::move(visitor));
}

TVec3 LevelSpawnSite::GetLastEntryPosition()
{
    // If the entry node is not in the graph, the position stays at (0, 0, 1).
    TVec3 position(0.0f, 0.0f, 1.0f);
    GetNodePosition(mLevel.GetLastEntryNode(), position);
    return position;
}

TVec3 LevelSpawnSite::GetOtherEntryPosition()
{
    TVec3 position(0.0f, 0.0f, 1.0f);
    // The other entry is chosen relative to the last one drawn, so a passer-by leaves by a
    // different node than the one she came in by.
    GetNodePosition(mLevel.GetOtherEntryNode(mLevel.GetLastEntryNode()), position);
    return position;
}

bool LevelSpawnSite::GetNodePosition(int32_t node, TVec3& position)
{
    const Core::GraphNavigation::NavGraph& graph = mLevel.GetNavigationGraph();
    // A missing node leaves position untouched, and both entry getters rely on this for their
    // default.
    if (!graph.HasNode(node))
        return false;
    position = graph.GetNode(node).position;
    return true;
}

void LevelSpawnSite::ReleaseReservedChair(Customer& customer)
{
    // The chair is told CustomerGone before the target is cleared, because clearing first would
    // send the telegram to null.
    customer.SendToStation(customer.GetTargetStation(), StationMessage::CustomerGone);
    customer.SetTargetStation(nullptr);
}

void LevelSpawnSite::StartWalking(Customer& customer)
{
    customer.GetStateMachine().ChangeState(&StateCustomerWalking::Instance());
}

} // namespace YOLT::Velmora
