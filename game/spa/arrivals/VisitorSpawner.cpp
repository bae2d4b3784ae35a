/*
 * Spawns unscripted visitors on a timer. Update calls Spawn once the current interval has passed.
 * Spawn asks PickVisitor for the villain or a passer-by, places the visitor at the last entry,
 * sends it on its way, hands it to the site's visitor layer and draws the next interval. Besides
 * the timer, the only state is the villain flag and the two spying nodes. Lua sets the nodes, and
 * until node A is above 0 no villain can be drawn.
 */
#include "game/spa/arrivals/VisitorSpawner.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/spa/arrivals/SpawnSite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/kinds/CustomerKindCatalog.h"
#include "game/spa/villain/Villain.h"
#include "game/spa/villain/VillainStates.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace YOLT::Velmora {
namespace {

// The passers-by's kinds by draw.
constexpr std::array<CustomerKind, 11> kVisitorKinds = {
    CustomerKind::Businessman,    CustomerKind::BusinessWoman, CustomerKind::Hippie,
    CustomerKind::HollywoodTwins, CustomerKind::Metrosexual,   CustomerKind::Mother,
    CustomerKind::MrMuscles,      CustomerKind::OldLadie,      CustomerKind::OldMan,
    CustomerKind::PregnantWoman,  CustomerKind::YoungBoy,
};

} // namespace

void VisitorSpawner::PublishScriptFunctions(lua_State* L, const TLifeline& lifeline)
{
    Core::ScriptPublisher(L, *this, lifeline)
        .Add<&VisitorSpawner::SetVillainSpyingNodes>("SetVillainSpyingNodes");
}

void VisitorSpawner::SetVillainSpyingNodes(int32_t nodeA, int32_t nodeB)
{
    mSpyingNodeA = nodeA;
    mSpyingNodeB = nodeB;
}

void VisitorSpawner::Update(uint32_t now, SpawnSite& site)
{
    // The unsigned difference stays right when the clock wraps: now 5 and last 0xFFFFFFF0 give 21.
    if (now - mLastSpawnTime < mInterval)
        return;
    Spawn(site);
    // This is set even when Spawn brought nobody, so an empty draw still waits the whole,
    // unchanged interval.
    mLastSpawnTime = now;
}

Core::Entity* VisitorSpawner::Spawn(SpawnSite& site)
{
    std::unique_ptr<Core::Entity> visitor = PickVisitor(site);
    if (visitor == nullptr)
        return nullptr;
    visitor->SetPosition(site.GetLastEntryPosition());
    if (Villain* villain = Core::KindCast<Villain>(visitor.get()))
        SendVillain(*villain, site);
    else if (Customer* customer = Core::KindCast<Customer>(visitor.get()))
        SendPasserBy(*customer, site);
    // The raw pointer is taken before the move, because visitor is empty afterwards.
    Core::Entity* added = visitor.get();
    site.AddVisitor(std::move(visitor));
    // For example, a jitter draw of 2500 gives a 7500 ms interval.
    mInterval =
        kIntervalBase + static_cast<uint32_t>(site.GetRandom().NextIntInRange(0, kIntervalJitter));
    return added;
}

std::unique_ptr<Core::Entity> VisitorSpawner::PickVisitor(SpawnSite& site)
{
    // Scales to [0, 1): 0x80000000 gives 0.5. This draw is made on every visit, even when the
    // villain cannot come.
    const auto u = static_cast<float>(site.GetRandom().NextUInt32() * (1.0 / 4294967296.0));
    // Node 0 does not count as a spying node. The flag is set before the villain is built, so this
    // spawner brings him at most once.
    if (mSpyingNodeA > 0 && u < kVillainChance && !mVillainSpawned) {
        mVillainSpawned = true;
        return std::make_unique<Villain>(site.GetFloor());
    }
    return CreateRandomCustomer(site);
}

std::unique_ptr<Customer> VisitorSpawner::CreateRandomCustomer(SpawnSite& site)
{
    // There is one draw more than there are kinds: a real of 0.95 gives trunc(11.4) = 11, which is
    // past the table, so nobody comes.
    const auto draw = static_cast<size_t>(std::trunc(kVisitorDraws * site.GetRandom().NextReal()));
    if (draw >= kVisitorKinds.size())
        return nullptr;
    return GetCustomerKindInfo(kVisitorKinds[draw]).create(site.GetFloor());
}

void VisitorSpawner::SendVillain(Villain& villain, SpawnSite& site)
{
    // A draw of 1 picks node A, and 0 picks node B.
    const int32_t drawn = site.GetRandom().NextIntInRange(0, 1) == 1 ? mSpyingNodeA : mSpyingNodeB;
    TVec3 target;
    // Node A is looked up only when the drawn node is missing, so drawing B = -1 still sends him
    // to A.
    if (site.GetNodePosition(drawn, target) || site.GetNodePosition(mSpyingNodeA, target)) {
        villain.AddDestination(Core::GameValue(), target);
    } else {
        // No spying place on the floor: he only walks out.
        villain.SetSpied(true);
        // Only if node 0 is on the floor does he get a destination to walk out to.
        if (site.GetNodePosition(0, target))
            villain.AddDestination(Core::GameValue(), target);
    }
    villain.GetStateMachine().ChangeState(&VillainWalking::Instance());
}

void VisitorSpawner::SendPasserBy(Customer& customer, SpawnSite& site)
{
    // The Customer constructor took a free waiting chair as her target, and a passer-by gives it
    // back first.
    site.ReleaseReservedChair(customer);
    // Clearing drops anything queued before, so the other entry is her only goal.
    customer.GetDestinationQueue().ClearDestinations();
    customer.GetDestinationQueue().GetOrAddDestination(Core::GameValue(),
                                                       site.GetOtherEntryPosition());
    site.StartWalking(customer);
}

} // namespace YOLT::Velmora
