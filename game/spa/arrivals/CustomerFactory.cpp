/*
 * Deals scripted customers from a bag of entry indices and times their arrival. Scripts fill
 * mEntries through RegisterKind and set the timing through SetSpawnTimeRanges. Each Update either
 * brings the waiting twin's sister once mTwinDelay has passed, or calls SpawnNext once
 * mCurrentInterval has passed. SpawnNext checks chairs, and DrawCustomer picks a bag position,
 * builds the customer and consumes its entry. DrawInterval then picks the next wait. mSpawnBag,
 * mHeldTwinDraw and mFirstCustomerPending carry the dealing state between calls.
 */
#include "game/spa/arrivals/CustomerFactory.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/spa/arrivals/SpawnSite.h"
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"
#include "game/spa/customers/kinds/CustomerKindCatalog.h"

#include <algorithm>

namespace YOLT::Velmora {

void CustomerFactory::PublishScriptFunctions(lua_State* L, const TLifeline& lifeline)
{
    using K = CustomerKind;
    // Each published name is bound to the template instance for one kind, so the script function
    // name alone chooses the kind.
    Core::ScriptPublisher(L, *this, lifeline)
        .Add<&CustomerFactory::RegisterKindFromScript<K::Businessman>>(
            "RegisterCustomerBusinessman")
        .Add<&CustomerFactory::RegisterKindFromScript<K::BusinessWoman>>(
            "RegisterCustomerBusinessWoman")
        .Add<&CustomerFactory::RegisterKindFromScript<K::OldLadie>>("RegisterCustomerOldLadie")
        .Add<&CustomerFactory::RegisterKindFromScript<K::Hippie>>("RegisterCustomerHippie")
        .Add<&CustomerFactory::RegisterKindFromScript<K::HollywoodTwins>>(
            "RegisterCustomerHollywoodTwins")
        .Add<&CustomerFactory::RegisterKindFromScript<K::Metrosexual>>(
            "RegisterCustomerMetrosexual")
        .Add<&CustomerFactory::RegisterKindFromScript<K::Mother>>("RegisterCustomerMother")
        .Add<&CustomerFactory::RegisterKindFromScript<K::MrMuscles>>("RegisterCustomerMrMuscles")
        .Add<&CustomerFactory::RegisterKindFromScript<K::OldMan>>("RegisterCustomerOldMan")
        .Add<&CustomerFactory::RegisterKindFromScript<K::PregnantWoman>>(
            "RegisterCustomerPregnantWoman")
        .Add<&CustomerFactory::RegisterKindFromScript<K::YoungBoy>>("RegisterCustomerYoungBoy")
        .Add<&CustomerFactory::SetSpawnTimeRanges>("SetSpawnTimeRanges");
}

void CustomerFactory::RegisterKind(CustomerKind kind, TLuaTable* table)
{
    const CustomerKindInfo& info = GetCustomerKindInfo(kind);
    int32_t count = 1;
    bool first = false;
    if (table != nullptr) {
        count = LuaBinding::ToInteger<int32_t>(table->GetNumber("count", 1));
        first = table->GetBool("firstCustomer", false);
    }
    CustomerEntry entry;
    entry.create = info.create;
    entry.typeId = info.typeId;
    entry.name = info.className;
    AddEntry(std::move(entry), count, first);
}

void CustomerFactory::AddEntry(CustomerEntry entry, int32_t count, bool first)
{
    entry.count = count;
    entry.remaining = count;
    if (!first) {
        mEntries.push_back(std::move(entry));
        return;
    }
    // A first entry takes index 0, so after a refill, bag position 0 holds it, and
    // ChooseBagPosition returns that position while mFirstCustomerPending is set.
    mEntries.insert(mEntries.begin(), std::move(entry));
    mFirstCustomerPending = true;
}

void CustomerFactory::SetSpawnTimeRanges(int32_t base, int32_t jitter)
{
    if (jitter < 0)
        TraceLog("spa: SetSpawnTimeRanges: jitter %d counts as 0", jitter);
    if (base < 0 || base > kMostIntervalMs || jitter > kMostIntervalMs)
        TraceLog("spa: SetSpawnTimeRanges: base %d and jitter %d are kept within 0..%d ms", base,
                 jitter, kMostIntervalMs);
    // For example, base -500 and jitter 700000 are stored as 0 and 600000.
    mBaseInterval = std::clamp(base, 0, kMostIntervalMs);
    mJitter = std::clamp(jitter, 0, kMostIntervalMs);
    // This wait is measured from mLastSpawnTime, not from this call, because Update compares
    // against the last spawn.
    mCurrentInterval = kIntervalAfterRanges;
}

bool CustomerFactory::Update(uint32_t now, SpawnSite& site)
{
    // Unsigned subtraction gives the right elapsed time even when now wraps past the 32-bit limit.
    const uint32_t elapsed = now - mLastSpawnTime;
    if (mWaitingTwin != nullptr) {
        if (elapsed < mTwinDelay)
            return false;
        SpawnSecondTwin(site);
    } else {
        if (elapsed < mCurrentInterval)
            return false;
        SpawnNext(site);
    }
    mLastSpawnTime = now;
    return true;
}

void CustomerFactory::SpawnSecondTwin(SpawnSite& site)
{
    // The first twin's pointer is used only while her lifeline is alive; otherwise the sister
    // arrives unpaired.
    CustomerHollywoodTwins* first = TLifeline::IsAlive(mWaitingTwinLife) ? mWaitingTwin : nullptr;
    mWaitingTwin = nullptr;
    auto second = std::make_unique<CustomerHollywoodTwins>(site.GetFloor());
    if (first != nullptr)
        second->PairWith(*first);
    site.AddCustomer(std::move(second));
    // The next ordinary wait is drawn here because SpawnNext does not run for the sister.
    DrawInterval(site);
}

Customer* CustomerFactory::SpawnNext(SpawnSite& site)
{
    const int32_t free = site.CountFreeWaitingChairs();
    if (free <= 0)
        return nullptr;
    // With one chair free and only a twin left in the bag, the attempt stops before any request is
    // drawn.
    if (free == 1 && mSpawnBag.size() == 1 && IsTwinEntry(mSpawnBag.front()))
        return nullptr;
    if (mEntries.empty())
        return nullptr;
    const uint16_t request =
        mFirstCustomerPending ? kFirstCustomerRequests : mRequests.Draw(site.GetRandom());
    std::unique_ptr<Customer> customer = DrawCustomer(free, site);
    if (customer == nullptr)
        return nullptr;
    customer->SetServiceCount(request);
    Customer* added = customer.get();
    site.AddCustomer(std::move(customer));
    DrawInterval(site);
    return added;
}

void CustomerFactory::DrawInterval(SpawnSite& site)
{
    // The wait is base plus or minus up to jitter: base 5000 and jitter 1000 give between 4000 and
    // 6000 ms. Base 0 with jitter 1000 can go negative and is clamped to 0. The int64 arithmetic
    // keeps the sum from overflowing.
    const int64_t interval = static_cast<int64_t>(mBaseInterval) - mJitter +
                             site.GetRandom().NextIntInRange(0, 2 * mJitter);
    mCurrentInterval = static_cast<uint32_t>(std::clamp<int64_t>(interval, 0, INT32_MAX));
}

std::unique_ptr<Customer> CustomerFactory::DrawCustomer(int32_t free, SpawnSite& site)
{
    if (mEntries.empty())
        return nullptr;
    // An empty bag means the round is over, and refilling deals every entry again.
    if (mSpawnBag.empty())
        RefillSpawnBag();
    if (mSpawnBag.empty())
        return nullptr;
    const int32_t position = ChooseBagPosition(free, site);
    if (position < 0)
        return nullptr;
    const uint32_t entryIndex = mSpawnBag[static_cast<size_t>(position)];
    const CustomerEntry& entry = mEntries[entryIndex];
    std::unique_ptr<Customer> customer = entry.create ? entry.create(site.GetFloor()) : nullptr;
    // Only a twin that was actually built is held as waiting; Update then brings her sister after
    // kTwinDelay.
    if (customer != nullptr && IsTwinEntry(entryIndex)) {
        mTwinDelay = kTwinDelay;
        mWaitingTwin = Core::KindCast<CustomerHollywoodTwins>(customer.get());
        mWaitingTwinLife = customer->GetLifeline().GetId();
    }
    ConsumeEntry(entryIndex);
    return customer;
}

int32_t CustomerFactory::ChooseBagPosition(int32_t free, SpawnSite& site)
{
    // The first-customer flag overrides even the twin check and is cleared by this one draw.
    if (mFirstCustomerPending) {
        mFirstCustomerPending = false;
        return 0;
    }
    // A single index needs no random draw and is returned even when it is a twin; SpawnNext has
    // already refused that case when only one chair is free.
    if (mSpawnBag.size() == 1)
        return 0;
    const auto last = static_cast<int32_t>(mSpawnBag.size()) - 1;
    // A held draw beyond the bag (the bag changed meanwhile) is drawn anew.
    int32_t position = mHeldTwinDraw >= 0 && mHeldTwinDraw <= last
                           ? mHeldTwinDraw
                           : site.GetRandom().NextIntInRange(0, last);
    // Holding the drawn position makes the next attempt retry the same twin instead of drawing
    // again.
    if (free < 2 && IsTwinEntry(mSpawnBag[static_cast<size_t>(position)])) {
        mHeldTwinDraw = position;
        return -1;
    }
    mHeldTwinDraw = -1;
    return position;
}

void CustomerFactory::RefillSpawnBag()
{
    // Each entry's remaining count is restored along with its index, so every round starts from
    // the registered counts.
    for (uint32_t i = 0; i < mEntries.size(); ++i) {
        mEntries[i].remaining = mEntries[i].count;
        mSpawnBag.push_back(i);
    }
}

void CustomerFactory::ConsumeEntry(uint32_t entryIndex)
{
    CustomerEntry& entry = mEntries[entryIndex];
    // A count of 3 is dealt three times before its index leaves the bag. A count of 0 leaves after
    // one deal, since remaining is already 0. A negative count never reaches 0, so its index
    // stays.
    if (entry.remaining > 0)
        --entry.remaining;
    if (entry.remaining != 0)
        return;
    auto found = std::find(mSpawnBag.begin(), mSpawnBag.end(), entryIndex);
    if (found != mSpawnBag.end())
        mSpawnBag.erase(found);
}

bool CustomerFactory::IsTwinEntry(uint32_t entryIndex) const
{
    // An index beyond mEntries simply counts as not a twin.
    return entryIndex < mEntries.size() &&
           mEntries[entryIndex].typeId == &CustomerHollywoodTwins::TypeId;
}

} // namespace YOLT::Velmora
