#include "tools/spabot/bot/SeatCustomers.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/level/BaseLevel.h"
#include "tools/spabot/bot/BotHands.h"

#include <algorithm>
#include <vector>

namespace YOLT::Velmora {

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
        Station* station = level.FindAvailableStation(customer->GetWantedStation());
        if (station != nullptr && station != customer->GetStation())
            hands.Drag(*customer, *station);
    }
}

} // namespace YOLT::Velmora
