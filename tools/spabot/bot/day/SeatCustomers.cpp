#include "tools/spabot/bot/day/SeatCustomers.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/ServicePlan.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/level/BaseLevel.h"
#include "tools/spabot/bot/day/BotHands.h"

#include <algorithm>
#include <vector>

namespace YOLT::Velmora {

namespace {

// The station kind her balloon's picture shows, or -1 when it shows none.
int32_t ShownWish(const Customer& customer)
{
    const std::shared_ptr<TSprite> balloon = customer.GetThoughtBalloon().GetSprite();
    const std::shared_ptr<TSprite> idea = customer.GetIdeaImage().GetSprite();
    if (balloon == nullptr || idea == nullptr || !balloon->IsVisible() || !idea->IsVisible() ||
        idea->GetTexture() == nullptr)
        return -1;
    for (int32_t kind = StationKindId::WaitingChair + 1; kind < StationKindId::CashRegister;
         ++kind) {
        const std::shared_ptr<TTexture> picture = TTexture::FindCached(
            TTexture::MakeKey(Customer::GetIdeaImage(kind), false, false, false));
        if (picture != nullptr && picture == idea->GetTexture())
            return kind;
    }
    return -1;
}

} // namespace

void SeatCustomers::Play(BaseLevel& level, BotHands& hands)
{
    // A drag runs a game update, which may add or remove customers: work on a copy and
    // skip those who left meanwhile.
    const std::vector<Customer*> customers = level.GetCustomers();
    for (Customer* customer : customers) {
        const std::vector<Customer*>& present = level.GetCustomers();
        if (std::find(present.begin(), present.end(), customer) == present.end())
            continue;
        if (!customer->IsDraggable() ||
            !customer->GetStateMachine().IsInState(StateCustomerWaiting::Instance()))
            continue;
        if (!hands.Noticed(customer) || !hands.CanAct())
            continue;
        // A person knows what she wants from her balloon only.
        const int32_t wanted =
            hands.IsPaced() ? ShownWish(*customer) : customer->GetWantedStation();
        if (wanted < 0)
            continue;
        Station* station = level.FindAvailableStation(wanted);
        if (station != nullptr && station != customer->GetStation())
            hands.Drag(*customer, *station);
    }
}

} // namespace YOLT::Velmora
