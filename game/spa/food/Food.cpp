/*
 * Handles a tea cup the player drags. OnMouseMove turns the glow on or off by hit test.
 * FindReceiver picks the front-most customer that the narrowed cup box reaches, and OnDrop either
 * serves her or sends the cup back. Serving sends FoodServed, tells the food table that a cup was
 * taken, removes the cup from its host and plays the pour sound.
 */
#include "game/spa/food/Food.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/food/StationFoodTable.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {
namespace {

bool AtRegister(const Customer& customer)
{
    const int32_t kind = customer.GetStationKind();
    return kind == ToNumber(StationKind::CashRegister) ||
           kind == ToNumber(StationKind::CashRegisterSlot);
}

// The cup lies within her box, with slack sideways.
bool Inside(const TRect& cup, const TRect& her, int slack)
{
    // Only the sides get slack: with her left at 100 and slack 5, a cup.left of 95 passes and 94
    // fails; vertically the cup must lie wholly inside her box.
    return cup.left + slack >= her.left && her.right >= cup.right - slack && cup.top >= her.top &&
           her.bottom >= cup.bottom;
}

// Touching edges count.
bool Meet(const TRect& a, const TRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

Food::Food(int32_t upgradeState, Core::EntityHost* host)
    : Identified(MakeSprite(upgradeState, host)), mHighlight(GetSprite(), host)
{
}

std::shared_ptr<TSprite> Food::MakeSprite(int32_t upgradeState, const Core::EntityHost* host)
{
    return TSprite::Create(0, host != nullptr
                                  ? host->GetTexture(TString::Printf(kPictureFormat, upgradeState))
                                  : nullptr);
}

bool Food::OnMouseMove(const TVec2& point)
{
    DraggableEntity::OnMouseMove(point);
    if (GetSprite()->HitTest(point, GetParentWorldMatrix(), -1, 0)) {
        ShowHighlight();
        return true;
    }
    HideHighlight();
    return false;
}

Customer* Food::FindReceiver() const
{
    const CustomerRoster* level = CustomerRoster::Of(*this);
    if (level == nullptr)
        return nullptr;
    TRect cup;
    GetSprite()->GetBounds(cup, GetParentWorldMatrix(), 0);
    // The box is narrowed on both sides, so a cup spanning 100 to 160 is tested as 108 to 152.
    cup.left += kRimInset;
    cup.right -= kRimInset;
    Customer* front = nullptr;
    // frontZ starts at 0, so a customer whose Z order is 0 or below is never chosen; among equal Z
    // orders the strict comparison keeps the first one in the roster.
    int32_t frontZ = 0;
    for (Customer* customer : level->GetCustomers()) {
        const TRect her = customer->GetFigureBounds(customer->GetParentWorldMatrix());
        const bool matches =
            AtRegister(*customer) ? Inside(cup, her, kRegisterSlack) : Meet(cup, her);
        if (matches && customer->GetZOrder() > frontZ) {
            front = customer;
            frontZ = customer->GetZOrder();
        }
    }
    return front;
}

bool Food::OnDrop(const TVec2& /*point*/)
{
    Customer* customer = FindReceiver();
    SpaFloor* level = SpaFloor::Of(*this);
    // CanReceiveFood is asked only of the customer already chosen, so a cup over someone who
    // cannot take food goes back even when a customer behind her could.
    if (customer == nullptr || level == nullptr || !customer->CanReceiveFood()) {
        ReturnToStart();
        return true;
    }
    Send(customer, ToNumber(CustomerMessage::FoodServed));
    // The table is told while the cup is still in the level, so its entry in the batch can still
    // be matched by address and dropped.
    if (auto* table = Core::KindCast<StationFoodTable>(level->GetFoodTable()))
        table->OnCupTaken(*this);
    GetHost()->RemoveEntity(this);
    Station::PlaySound(*this, kPourSound);
    return true;
}

} // namespace YOLT::Velmora
