/*
 * Runs the cash register and its queue places. The constructor builds the places as stations of
 * the day, and LoadFromTable positions the paying spot and the places from navigation nodes. New
 * customers go through FindQueuePlace; places report arrivals with QueueSlotArrived, OnSlotArrived
 * pulls each customer forward while the place ahead is free, and StopWorking moves the queue up
 * one place after each bill. CheckQueue and RequestAttention make the register pulse while
 * customers are stuck.
 */
#include "game/spa/stations/kinds/StationCashRegister.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/kinds/StationCashRegisterSlot.h"
#include "game/spa/stations/states/StateStationIdle.h"

#include <algorithm>
#include <memory>

namespace YOLT::Velmora {
namespace {

bool LevelHasCustomer(Core::EntityHost& host)
{
    Core::Entity& layer = host.GetMainLayer();
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        if (Core::KindCast<Customer>(layer.GetChild(i)) != nullptr)
            return true;
    }
    return false;
}

bool InFirstCountries(const SpaFloor& floor)
{
    int32_t levelIndex = 0;
    int32_t sublevel = 0;
    // A failed FindPlace or a negative index counts as outside; with kReminderCountries at 2, only
    // level indexes 0 and 1 qualify.
    return floor.FindPlace(levelIndex, sublevel) && levelIndex >= 0 &&
           levelIndex < StationCashRegister::kReminderCountries;
}

} // namespace

StationCashRegister::StationCashRegister(SpaFloor* floor) : Identified(StationKind::CashRegister)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
    if (floor != nullptr) {
        // Places are built only with a day; without one mSlots stays all null, and the queue code
        // checks each place for null.
        for (StationCashRegisterSlot*& slot : mSlots)
            slot = static_cast<StationCashRegisterSlot*>(
                floor->AddStation(std::make_unique<StationCashRegisterSlot>()));
        floor->SetCashRegister(this);
    }
    RefreshGraphics();
    CreatePulse();
}

int32_t StationCashRegister::GetSlotsInUse() const
{
    // Example: base capacity 2 plus an increment of 1 puts places 0 to 2 in use; a negative
    // capacity uses none, and 7 is cut to 5.
    return std::clamp(GetCapacity(), 0, kSlotCount);
}

StationCashRegisterSlot* StationCashRegister::GetSlot(int index) const
{
    return index >= 0 && index < kSlotCount ? mSlots[static_cast<size_t>(index)] : nullptr;
}

TVec3 StationCashRegister::NodePosition(int32_t node) const
{
    SpaFloor* floor = SpaFloor::Of(*this);
    if (floor != nullptr && floor->GetNavigationGraph().HasNode(node))
        return floor->GetNavigationGraph().GetNode(node).position;
    TraceLog("ERROR: spa: %s: %s: customer node %d is not a node of the navigation graph",
             floor != nullptr ? GetHost()->GetScriptBase().CStr() : "-", GetName().CStr(), node);
    return TVec3(0.0f, 0.0f, 1.0f);
}

void StationCashRegister::LoadFromTable(TLuaTable& table)
{
    Station::LoadFromTable(table);
    if (std::unique_ptr<TLuaTable> nodes = table.GetTable("customerNodes")) {
        // Lua lists are 1-based, so entry i + 1 fills node i, and missing entries read as 0.
        // Example: {12, 7, 8} gives nodes 12, 7, 8, 0, 0, which puts the paying spot at node 12,
        // place 0 at node 7, place 1 at node 8 and places 2 and 3 at node 0.
        for (int i = 0; i < kSlotCount; ++i)
            mCustomerNodes[static_cast<size_t>(i)] =
                LuaBinding::ToInteger<int32_t>(nodes->GetNumberByIndex(i + 1, 0.0));
    }
    mPayingSpot = NodePosition(mCustomerNodes[0]);
    for (int i = 0; i + 1 < kSlotCount; ++i) {
        if (StationCashRegisterSlot* slot = mSlots[static_cast<size_t>(i)])
            slot->SetPosition(NodePosition(mCustomerNodes[static_cast<size_t>(i + 1)]));
    }
}

void StationCashRegister::OnRemoved(Core::BaseActivity& activity)
{
    PulsingStation::OnRemoved(activity);
    for (StationCashRegisterSlot*& slot : mSlots) {
        if (slot != nullptr)
            activity.RemoveEntity(slot);
        slot = nullptr;
    }
}

TVec3 StationCashRegister::GetCustomerSpot() const
{
    return mPayingSpot;
}

bool StationCashRegister::HasQueuedCustomer() const
{
    for (int i = 0; i < GetSlotsInUse(); ++i) {
        const StationCashRegisterSlot* slot = mSlots[static_cast<size_t>(i)];
        if (slot != nullptr && slot->GetCustomer() != nullptr && slot->HasCustomerArrived())
            return true;
    }
    return false;
}

bool StationCashRegister::IsAvailable() const
{
    return const_cast<StationCashRegister*>(this)->FindQueuePlace() != nullptr;
}

Station* StationCashRegister::FindQueuePlace()
{
    const int32_t inUse = GetSlotsInUse();
    // Everything counts as free only when the register has no customer and each place in use is
    // free; a null place counts as free.
    bool allFree = GetCustomer() == nullptr;
    for (int i = 0; i < inUse && allFree; ++i) {
        const StationCashRegisterSlot* slot = mSlots[static_cast<size_t>(i)];
        allFree = slot == nullptr || slot->IsAvailable();
    }
    if (allFree)
        return this;
    if (inUse == 0)
        return nullptr;
    // Only the last place in use is offered. With capacity 3, a taken place 2 gives null even when
    // places 0 and 1 are free.
    StationCashRegisterSlot* last = mSlots[static_cast<size_t>(inUse - 1)];
    return last != nullptr && last->IsAvailable() ? last : nullptr;
}

void StationCashRegister::SetCustomer(Core::Entity* customer, bool arrived)
{
    if (customer != nullptr)
        Station::SetCustomer(customer, arrived);
}

bool StationCashRegister::HandleMessage(const Core::Telegram& telegram)
{
    switch (static_cast<StationMessage>(telegram.msg)) {
    case StationMessage::QueueSlotArrived:
        OnSlotArrived(Core::KindCast<Station>(telegram.sender));
        return true;
    case StationMessage::WorkerArrived:
    case StationMessage::CycleFinished:
        StopPulse();
        break;
    default:
        break;
    }
    // A worker's arrival and a finished cycle stop the pulse but still reach the base handling;
    // QueueSlotArrived is handled here alone.
    return Station::HandleMessage(telegram);
}

void StationCashRegister::OnSlotArrived(const Station* slot)
{
    const int32_t inUse = GetSlotsInUse();
    for (int i = 0; i < inUse; ++i) {
        StationCashRegisterSlot* own = mSlots[static_cast<size_t>(i)];
        if (own == nullptr || own != slot)
            continue;
        // A customer at place i moves to place i − 1 only when it is empty; a customer at place 0
        // moves to the register only when the register has no customer. The GoTo comes from the
        // station she moves to.
        if (i > 0) {
            StationCashRegisterSlot* ahead = mSlots[static_cast<size_t>(i - 1)];
            if (ahead != nullptr && ahead->GetCustomer() == nullptr)
                ahead->Send(own->GetCustomer(), ToNumber(CustomerMessage::GoTo));
        } else if (GetCustomer() == nullptr) {
            Send(own->GetCustomer(), ToNumber(CustomerMessage::GoTo));
        }
        return;
    }
}

void StationCashRegister::StopWorking()
{
    RaiseReminderEvent(ReminderEvent::BillDone, *this);
    RaiseTutorialEvent(TutorialEvent::BillDone, *this);
    PulsingStation::StopWorking();
    // The customer is cleared first, so the register is free when the customer at place 0 is sent
    // to it.
    ClearCustomer();
    const int32_t inUse = GetSlotsInUse();
    if (inUse > 0 && mSlots[0] != nullptr)
        Send(mSlots[0]->GetCustomer(), ToNumber(CustomerMessage::GoTo));
    // Customers move up one place each, starting at place 1: the customer at place 2 is sent to
    // place 1, and so on.
    for (int i = 1; i < inUse; ++i) {
        StationCashRegisterSlot* slot = mSlots[static_cast<size_t>(i)];
        StationCashRegisterSlot* ahead = mSlots[static_cast<size_t>(i - 1)];
        if (slot != nullptr && ahead != nullptr)
            ahead->Send(slot->GetCustomer(), ToNumber(CustomerMessage::GoTo));
    }
}

void StationCashRegister::OnIdleEntered()
{
    SetVariant(TString());
    RefreshGraphics();
    ShowOverlay(false);
}

void StationCashRegister::OnCustomerArrived()
{
    if (!HasWorkerArrived())
        RaiseTutorialEvent(TutorialEvent::CustomerAtRegister, *this);
}

void StationCashRegister::CheckQueue()
{
    Core::EntityHost* host = GetHost();
    // With capacity 0 the loop below is empty, so a level with customers makes the register ask
    // for attention at once.
    if (SpaFloor::Of(host) == nullptr || !LevelHasCustomer(*host) || IsPulsing())
        return;
    for (int i = 0; i < GetSlotsInUse(); ++i) {
        const StationCashRegisterSlot* slot = mSlots[static_cast<size_t>(i)];
        if (slot != nullptr && slot->IsAvailable())
            return;
    }
    RequestAttention();
}

void StationCashRegister::RequestAttention()
{
    if (GetWorker() != nullptr || !GetStateMachine().IsInState(StateStationIdle::Instance()))
        return;
    StartPulse();
    if (const SpaFloor* floor = SpaFloor::Of(*this); floor != nullptr && InFirstCountries(*floor))
        RaiseReminderEvent(ReminderEvent::RegisterQueueStuck, *this);
}

} // namespace YOLT::Velmora
