#pragma once

// Brings the unscripted visitors: passers-by who come in by the entry node drawn last and
// walk out by another, every 5 to 11 seconds (8 at first), and, once per level, possibly
// the villain. Passers-by are any of the eleven customer kinds; they are not customers of
// the day (the day's end does not wait for them).
//
// Each visit draws, in order: a 32-bit number u (x 2^-32, as a float); when spying node A
// is above 0, u < 0.3 and no villain came yet, the villain comes; otherwise a kind
// k = trunc(12 x real) (k = 11: nobody comes, and the interval stays). Then, for the
// villain, his spying place: node A or B (NextIntInRange(0, 1): 1 gives A); a place that
// is not on the floor (B = -1, say) falls back to A, so he never stands at the entrance
// for good (with neither on the floor he only walks out to node 0). Last, the next interval: 5000 +
// NextIntInRange(0, 6000) ms.
//
// Lua (PublishScriptFunctions): SetVillainSpyingNodes(a, b) (truncated). Main thread only.

#include "engine/foundation/math/TVec3.h"

#include <cstdint>
#include <memory>

class TLifeline;
struct lua_State;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class Customer;
class SpawnSite;
class Villain;

class VisitorSpawner
{
public:
    static constexpr uint32_t kFirstInterval = 8000;
    static constexpr uint32_t kIntervalBase = 5000;
    static constexpr int32_t kIntervalJitter = 6000;
    static constexpr float kVillainChance = 0.3f;
    // The kinds a passer-by is drawn from, and one more draw that brings nobody.
    static constexpr int32_t kVisitorDraws = 12;

    void PublishScriptFunctions(lua_State* L, const TLifeline& lifeline);
    // "SetVillainSpyingNodes".
    void SetVillainSpyingNodes(int32_t nodeA, int32_t nodeB);

    // A visitor when interval ms passed since the last (times: the activity clock,
    // unsigned differences).
    void Update(uint32_t now, SpawnSite& site);
    // The next visitor, placed at the last drawn entry node, sent on its way and added to
    // the site's main layer; null when the draw brought nobody.
    Core::Entity* Spawn(SpawnSite& site);
    // The villain (at most once) or a passer-by of a drawn kind; null for nobody.
    std::unique_ptr<Core::Entity> PickVisitor(SpawnSite& site);
    // A customer of kind trunc(12 x real), or null for the twelfth draw.
    static std::unique_ptr<Customer> CreateRandomCustomer(SpawnSite& site);

    uint32_t GetInterval() const { return mInterval; }
    uint32_t GetLastSpawnTime() const { return mLastSpawnTime; }
    bool IsVillainSpawned() const { return mVillainSpawned; }
    int32_t GetSpyingNodeA() const { return mSpyingNodeA; }
    int32_t GetSpyingNodeB() const { return mSpyingNodeB; }

private:
    void SendVillain(Villain& villain, SpawnSite& site);
    static void SendPasserBy(Customer& customer, SpawnSite& site);

    uint32_t mInterval = kFirstInterval;
    uint32_t mLastSpawnTime = 0;
    bool mVillainSpawned = false;
    int32_t mSpyingNodeA = -1;
    int32_t mSpyingNodeB = -1;
};

} // namespace YOLT::Velmora
