/*
 * Runs the incense's cycle of lighting, burning and burn-out on top of Station's state machine.
 * StartWorking lights a stick, gives hearts to nearby customers who are not walking, and writes
 * the lower stock back to the host record. StopWorking sets mLit, after which Update only watches
 * the clock until kBurnTime has passed, when BurnOut returns the station to idle.
 * mRelaxedCustomers records who got hearts from the current lighting.
 */
#include "game/spa/ambient/StationIncense.h"

#include "engine/foundation/math/TColor.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/decorations/Marker.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWorking.h"

#include <algorithm>

namespace YOLT::Velmora {

StationIncense::StationIncense(SpaFloor* floor) : Identified(StationKind::Incense)
{
    // Its stock is written back to the host's record as it burns.
    SetHost(floor != nullptr ? &floor->GetActivity() : nullptr);
    // Without a floor there is no host, so the stock starts at 0 and CanCallWorker stays false.
    mQuantity = floor != nullptr ? floor->GetActivity().GetRecord().GetIncenseStock() : 0;
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
    mQuantityMarker =
        std::make_unique<Marker>(mQuantity, Marker::kQuantityImage, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    AttachSprite(mQuantityMarker->GetSprite(), GetSprite().get());
}

StationIncense::~StationIncense() = default;

void StationIncense::LoadFromTable(TLuaTable& table)
{
    Station::LoadFromTable(table);
    mRelaxingRadius = static_cast<float>(table.GetNumber("relaxingRadius", kDefaultRelaxingRadius));
}

void StationIncense::Update()
{
    if (!mLit) {
        Station::Update();
        return;
    }
    // Unsigned subtraction keeps the elapsed time right across a wrap of the clock. The stick
    // burns out on the first step after more than 60000 ms have passed since the lighting began.
    if (GetClockTime() - mLitAt > kBurnTime)
        BurnOut();
}

bool StationIncense::CanCallWorker() const
{
    return !mLit && mQuantity != 0;
}

void StationIncense::StartWorking(uint32_t ms)
{
    Station::StartWorking(ms);
    PlayWorkSoundOnce(GetWorkSoundName());
    mLitAt = GetClockTime();
    RelaxCustomers();
    // std::max keeps the stock from going below 0 if a lighting starts with none left.
    mQuantity = std::max(mQuantity - 1, 0);
    if (Core::EntityHost* host = GetHost())
        host->GetRecord().SetIncenseStock(mQuantity);
    AttachSprite(mQuantityMarker->GetSprite(), GetSprite().get());
    mQuantityMarker->SetNumber(mQuantity);
}

void StationIncense::StopWorking()
{
    GetProgressBar()->SetVisible(false);
    // The base StopWorking is deliberately not called here, so the working effects stay on until
    // Extinguish calls it at burn-out or reset.
    mLit = true;
}

void StationIncense::OnIdleEntered()
{
    // While the stick is lit, entering idle is ignored, so the burning picture stays.
    if (!mLit)
        Station::OnIdleEntered();
}

void StationIncense::Extinguish()
{
    // mLit is cleared first, so later Updates step the state machine again.
    mLit = false;
    Station::StopWorking();
    SetVariant(TString());
    Station::OnIdleEntered();
}

void StationIncense::BurnOut()
{
    Extinguish();
    PlaySound(*this, kSpentSound);
    // The reminder fires only when this burn-out leaves the stock at 0.
    if (mQuantity == 0)
        RaiseReminderEvent(kEmptyReminder, *this);
}

void StationIncense::Reset()
{
    Station::Reset();
    Extinguish();
}

bool StationIncense::IsWithinRadius(const Core::Entity& customer) const
{
    const TVec3 here = GetPosition();
    const TVec3 there = customer.GetPosition();
    const float dx = there.x - here.x;
    const float dy = there.y - here.y;
    // Distance is measured in the x-y plane and compared squared, with no square root. With radius
    // 200, dx 120 and dy 160 give 40000, which is not below 40000, so that customer is outside.
    return dx * dx + dy * dy < mRelaxingRadius * mRelaxingRadius;
}

bool StationIncense::HasRelaxed(const Core::Entity& customer) const
{
    return std::any_of(mRelaxedCustomers.begin(), mRelaxedCustomers.end(),
                       [&customer](const WeakEntity& held) { return held.Get() == &customer; });
}

void StationIncense::GiveHearts(Core::Entity& customer)
{
    if (auto* relaxed = Core::KindCast<Customer>(&customer))
        relaxed->AddHearts(GetBasePatienceIncrement());
}

void StationIncense::RelaxCustomers()
{
    // Each lighting starts a fresh list, so a customer relaxed by the previous stick can get
    // hearts again.
    mRelaxedCustomers.clear();
    CustomerRoster* roster = CustomerRoster::Of(*this);
    if (roster == nullptr)
        return;
    std::vector<Customer*> near;
    for (Customer* customer : roster->GetCustomers()) {
        if (!customer->GetStateMachine().IsInState(StateCustomerWalking::Instance()) &&
            IsWithinRadius(*customer))
            near.push_back(customer);
    }
    for (Customer* customer : near)
        mRelaxedCustomers.emplace_back(customer);
    for (Customer* customer : near)
        GiveHearts(*customer);
}

void StationIncense::OnCustomerInRadius(Core::Entity& customer)
{
    // The HasRelaxed check stops a customer dropped into the radius twice during one lighting from
    // getting hearts twice.
    if (!GetStateMachine().IsInState(StateStationWorking::Instance()) || HasRelaxed(customer) ||
        !IsWithinRadius(customer))
        return;
    mRelaxedCustomers.emplace_back(&customer);
    GiveHearts(customer);
}

} // namespace YOLT::Velmora
