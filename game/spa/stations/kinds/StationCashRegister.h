#pragma once

// Kind 9: every customer ends her visit here, where a worker takes her bill (the
// customer pays it herself when the service ends; the register's own price is 0).
// Customers who come while it is busy wait in its queue: five StationCashRegisterSlot
// places, built with the register, of which the first "capacity" (the configured base
// capacity plus the bought increments, kept to 0..5) are in use. A capacity of 0 means
// the register alone.
//
// Table keys besides the station's: "customerNodes", up to five navigation nodes (more
// are ignored; a missing list leaves all at node 0): the first is where the paying
// customer stands, the next four place queue places 0 to 3. Place 4 has no node: levels
// give the register at most four places.
//
// The queue moves with QueueSlotArrived telegrams: a customer arriving at a place makes
// the register pull her forward while the place in front is free, and each finished bill
// moves the whole queue forward by one place. When customers are stuck the register
// pulses (RequestAttention). Main thread only.

#include "game/core/script/Identified.h"
#include "game/spa/stations/kinds/PulsingStation.h"

#include <array>
#include <cstdint>

namespace YOLT::Velmora {

class SpaFloor;

class StationCashRegisterSlot;

class StationCashRegister : public Core::Identified<PulsingStation, "StationCashRegister">
{
public:
    static constexpr int kSlotCount = 5;
    // Countries (level indexes) below this raise the reminder when the register pulses.
    static constexpr int32_t kReminderCountries = 2;

    // floor: the day that gets the register and its queue places (null: none).
    explicit StationCashRegister(SpaFloor* floor);

    bool HandleMessage(const Core::Telegram& telegram) override;
    void LoadFromTable(TLuaTable& table) override;
    void OnRemoved(Core::BaseActivity& activity) override;

    bool ServesCustomer() const override { return true; }
    bool IsWorkerOperated() const override { return true; }
    // Some place of the queue has a customer who has arrived.
    bool HasQueuedCustomer() const override;
    // Free when nobody is at the register nor in the queue; otherwise when the last place
    // in use is free.
    bool IsAvailable() const override;
    // Where a new customer goes: the register when everything is free, else the last place
    // in use when it is free, else null.
    Station* FindQueuePlace() override;
    // Only a customer is taken; null is ignored (the bill's end and Reset clear her).
    void SetCustomer(Core::Entity* customer, bool arrived) override;
    // Where the paying customer stands: the first customer node's position.
    TVec3 GetCustomerSpot() const override;

    // A bill is done: the reminder (or tutorial) event, the cycle stops, the customer is
    // forgotten and the queue moves forward by one place.
    void StopWorking() override;
    void OnIdleEntered() override;
    void OnWorkStarted() override {}
    void OnCustomerArrived() override;

    // A customer finished changing and found no register free: when the level has a
    // customer, no place of the queue is free and the register does not pulse yet, it asks
    // for attention.
    void CheckQueue();
    // Only without a worker while Idle: the pulse loops, and in the first countries (when
    // the tutorial does not run) the reminder.
    void RequestAttention();

    // Queue places in use (0 to kSlotCount).
    int32_t GetSlotsInUse() const;
    StationCashRegisterSlot* GetSlot(int index) const;
    const std::array<int32_t, kSlotCount>& GetCustomerNodes() const { return mCustomerNodes; }

private:
    void OnSlotArrived(const Station* slot);
    // The position of navigation node, or (0, 0, 1) with a log line for one the level's
    // graph does not have.
    TVec3 NodePosition(int32_t node) const;

    std::array<int32_t, kSlotCount> mCustomerNodes{};
    TVec3 mPayingSpot{0.0f, 0.0f, 1.0f};                       // the position of customer node 0
    std::array<StationCashRegisterSlot*, kSlotCount> mSlots{}; // stations of the level
};

} // namespace YOLT::Velmora
