#pragma once

// What the spawners (CustomerFactory, VisitorSpawner) need of the place they bring people
// into: the game's generator, the free waiting chairs, the level's customer list and main
// layer, and the entry nodes and floor. The spa level answers through its own site; tests
// give their own. Main thread only.

#include "engine/foundation/math/TVec3.h"

#include <cstdint>
#include <memory>

class TMersenneTwister;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class Customer;
class SpaFloor;

class SpawnSite
{
public:
    virtual ~SpawnSite() = default;

    virtual TMersenneTwister& GetRandom() = 0;
    // The floor the people are built for (null: none).
    virtual SpaFloor* GetFloor() = 0;
    // How many waiting chairs (station kind 0) are available now.
    virtual int32_t CountFreeWaitingChairs() = 0;
    // A customer of the day: into the level's customer list and its main layer.
    virtual void AddCustomer(std::unique_ptr<Customer> customer) = 0;
    // A passer-by or the villain: into the main layer only, so the end of the day does
    // not wait for it.
    virtual void AddVisitor(std::unique_ptr<Core::Entity> visitor) = 0;
    // The position of the entry node drawn last.
    virtual TVec3 GetLastEntryPosition() = 0;
    // The position of an entry node other than the one drawn last.
    virtual TVec3 GetOtherEntryPosition() = 0;
    // False when the floor has no node of that number.
    virtual bool GetNodePosition(int32_t node, TVec3& position) = 0;
    // A passer-by gives up the waiting chair her construction reserved.
    virtual void ReleaseReservedChair(Customer& customer) = 0;
    // A passer-by walks straight to her destinations (the walking state).
    virtual void StartWalking(Customer& customer) = 0;
};

} // namespace YOLT::Velmora
