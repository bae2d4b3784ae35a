/*
 * Picks the stations that want staff and clicks them through the bot's hands. A station already in
 * Jade's queue is skipped, so a station waiting for her gets no second click.
 */
#include "tools/spabot/bot/day/CallStaff.h"

#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/workers/Jade.h"
#include "tools/spabot/bot/day/BotHands.h"

#include <vector>

namespace YOLT::Velmora {

bool CallStaff::NeedsWorker(const Station& station)
{
    // A station that already has its worker, or cannot call one, needs none. One waiting for setup
    // needs one whatever its customer. Otherwise only a worker-operated station with an arrived
    // customer does.
    if (station.GetWorker() != nullptr || !station.CanCallWorker())
        return false;
    if (station.GetStateMachine().IsInState(StateStationWaitingSetup::Instance()))
        return true;
    return station.IsWorkerOperated() && station.GetCustomer() != nullptr &&
           station.HasCustomerArrived();
}

void CallStaff::Play(BaseLevel& level, BotHands& hands)
{
    // A click may add the station to a worker's queue or give it its worker at once.
    const std::vector<Station*> stations = level.GetStations();
    for (Station* station : stations) {
        // Noticed comes before CanAct so the sighting is recorded, and the reaction time keeps
        // running, even on a turn with no action left.
        if (!NeedsWorker(*station) || !hands.Noticed(station) || !hands.CanAct())
            continue;
        Jade* jade = level.GetJade();
        // Only Jade's queue is checked; with no Jade the station is clicked.
        if (jade != nullptr && BotHands::IsCalled(*jade, *station))
            continue;
        hands.Click(*station);
    }
}

} // namespace YOLT::Velmora
