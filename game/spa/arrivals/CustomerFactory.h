#pragma once

// Brings the day's scripted customers. The level script registers which kinds come and
// how many of each per round ("RegisterCustomer<Kind>{count = n, firstCustomer = b}");
// the factory deals them like cards from a bag: each round deals every registered kind
// "count" times, each draw uniform over the kinds that still have customers left, and a
// new round starts when all are dealt. It spawns at a jittered interval, only while a
// waiting chair is free, and deals each customer her station-request count from the
// sublevel's "customerStationsRequests" (StationRequestBag).
//
// Special cases:
//   - the kind registered with firstCustomer = true is dealt first and asks for 2
//     stations;
//   - the twins need two free chairs: with one, the same bag position is held until a
//     second chair is free; the second twin comes 2000 ms after the first, outside the
//     bag, paired with her (CustomerHollywoodTwins::PairWith), and draws no request;
//   - an attempt that found no free chair still counts, so the next waits a whole
//     interval.
//
// Lua (PublishScriptFunctions, bound to the owner's lifeline):
//   RegisterCustomerBusinessman{...} ... RegisterCustomerYoungBoy{...} (11 kinds, in the
//   CustomerKind order)
//   SetSpawnTimeRanges(base, jitter)   (ms; the next customer comes 2000 ms from then)
//
// Times are the level's activity clock in ms; differences are unsigned 32-bit. Main
// thread only.

#include "engine/foundation/core/TString.h"
#include "game/spa/arrivals/CustomerEntry.h"
#include "game/spa/arrivals/StationRequestBag.h"
#include "game/spa/customers/kinds/CustomerProfile.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLifeline;
class TLuaTable;
struct lua_State;

namespace YOLT::Velmora {

class Customer;
class CustomerHollywoodTwins;
class SpawnSite;

class CustomerFactory
{
public:
    static constexpr uint32_t kTwinDelay = 2000;
    static constexpr uint32_t kIntervalAfterRanges = 2000;
    // The most a spawn interval's base or jitter may be (ms); more is kept to it.
    static constexpr int32_t kMostIntervalMs = 10 * 60 * 1000;
    // firstCustomer's station-request count.
    static constexpr uint16_t kFirstCustomerRequests = 2;

    void PublishScriptFunctions(lua_State* L, const TLifeline& lifeline);

    // "RegisterCustomer<Kind>" of kind.
    void RegisterKind(CustomerKind kind, TLuaTable* table);
    template <CustomerKind Kind> void RegisterKindFromScript(TLuaTable* table)
    {
        RegisterKind(Kind, table);
    }
    // Adds an entry with count = remaining = count; at the front (and dealt first) when
    // first.
    void AddEntry(CustomerEntry entry, int32_t count, bool first);
    // "SetSpawnTimeRanges": base and jitter in ms; the current interval becomes 2000 ms.
    // A negative jitter counts as 0.
    void SetSpawnTimeRanges(int32_t base, int32_t jitter);
    // The sublevel's "customerStationsRequests".
    void SetStationRequests(TLuaTable& list) { mRequests.Load(list); }
    StationRequestBag& GetStationRequests() { return mRequests; }

    // The frame's step while the day's time runs: the second twin when one is due, or a
    // new customer when the interval is over. True when the factory acted (the last spawn
    // time is then now, even when nobody came).
    bool Update(uint32_t now, SpawnSite& site);
    // A new customer of the day in the site, or null (no free chair, the twins need two,
    // nothing registered).
    Customer* SpawnNext(SpawnSite& site);
    // The next customer dealt from the bag for free chairs, or null.
    std::unique_ptr<Customer> DrawCustomer(int32_t free, SpawnSite& site);

    // The tutorial ends: the next customer comes at once.
    void SkipInterval() { mCurrentInterval = 0; }

    const std::vector<CustomerEntry>& GetEntries() const { return mEntries; }
    const std::vector<uint32_t>& GetSpawnBag() const { return mSpawnBag; }
    int32_t GetHeldTwinDraw() const { return mHeldTwinDraw; }
    uint32_t GetCurrentInterval() const { return mCurrentInterval; }
    uint32_t GetLastSpawnTime() const { return mLastSpawnTime; }
    bool IsFirstCustomerPending() const { return mFirstCustomerPending; }
    bool IsTwinWaiting() const { return mWaitingTwin != nullptr; }

private:
    bool IsTwinEntry(uint32_t entryIndex) const;
    void RefillSpawnBag();
    // Position p of the bag, or -1 (a twin drawn with fewer than two free chairs).
    int32_t ChooseBagPosition(int32_t free, SpawnSite& site);
    void ConsumeEntry(uint32_t entryIndex);
    void DrawInterval(SpawnSite& site);
    void SpawnSecondTwin(SpawnSite& site);

    int32_t mBaseInterval = 0;
    int32_t mJitter = 0;
    uint32_t mCurrentInterval = 0;
    uint32_t mLastSpawnTime = 0;
    std::vector<CustomerEntry> mEntries;
    std::vector<uint32_t> mSpawnBag;
    bool mFirstCustomerPending = false;
    uint32_t mTwinDelay = 0;
    // The first twin, while her sister is still to come (observed; its lifeline tells
    // whether she is still there).
    CustomerHollywoodTwins* mWaitingTwin = nullptr;
    uint64_t mWaitingTwinLife = 0;
    StationRequestBag mRequests;
    int32_t mHeldTwinDraw = -1;
};

} // namespace YOLT::Velmora
