/*
 * Lets the spawner tests run on a harness level. Entities handed over are moved into the level,
 * which owns them from then on. Raw pointers to them go into public lists, along with every chair
 * release and walk start, so a test can check who arrived and what happened to them.
 */
#include "tests/game/spa/arrivals/TestSpawnSite.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"

namespace YOLT::Velmora {

TestSpawnSite::TestSpawnSite(BaseLevel& level, uint32_t seed) : mLevel(level)
{
    mRandom.Seed(seed);
}

SpaFloor* TestSpawnSite::GetFloor()
{
    return &mLevel;
}

void TestSpawnSite::AddCustomer(std::unique_ptr<Customer> customer)
{
    // The pointer is recorded before the move, because the `unique_ptr` is empty afterwards.
    customers.push_back(customer.get());
    mLevel.AddEntity(std::move(customer));
}

void TestSpawnSite::AddVisitor(std::unique_ptr<Core::Entity> visitor)
{
    visitors.push_back(visitor.get());
    mLevel.AddEntity(std::move(visitor));
}

TVec3 TestSpawnSite::GetLastEntryPosition()
{
    TVec3 position;
    GetNodePosition(mLevel.GetLastEntryNode(), position);
    return position;
}

TVec3 TestSpawnSite::GetOtherEntryPosition()
{
    TVec3 position;
    // The other entry is chosen relative to the last entry node, so the two positions differ
    // whenever the level has two entries.
    GetNodePosition(mLevel.GetOtherEntryNode(mLevel.GetLastEntryNode()), position);
    return position;
}

bool TestSpawnSite::GetNodePosition(int32_t node, TVec3& position)
{
    const auto& graph = mLevel.GetNavigationGraph();
    // An unknown node returns false and leaves `position` as it was.
    if (!graph.HasNode(node))
        return false;
    position = graph.GetNode(node).position;
    return true;
}

void TestSpawnSite::ReleaseReservedChair(Customer& customer)
{
    released.push_back(&customer);
}

void TestSpawnSite::StartWalking(Customer& customer)
{
    walking.push_back(&customer);
}

} // namespace YOLT::Velmora
