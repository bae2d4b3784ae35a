/*
 * Plays the radio's tune for its upgrade state and relaxes customers through the AmbientStation
 * messages. StartWorking sends RelaxationStarts to everyone on the roster, customers reported in
 * radius while it works get the same message, and StopWorking sends RelaxationEnds to all.
 */
#include "game/spa/ambient/StationRadio.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWorking.h"

namespace YOLT::Velmora {

StationRadio::StationRadio() : Identified(StationKind::Radio)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

TString StationRadio::GetWorkSoundName() const
{
    // The upgrade state fills the %i, so upgrade state 2 plays "core_radio_upgrade_2".
    return TString::Printf(kTuneFormat, GetUpgradeState());
}

void StationRadio::StartWorking(uint32_t ms)
{
    Station::StartWorking(ms);
    PlayWorkSoundOnce(GetWorkSoundName());
    RelaxCustomers();
}

void StationRadio::StopWorking()
{
    Station::StopWorking();
    ReleaseCustomers();
}

void StationRadio::RelaxCustomers()
{
    CustomerRoster* roster = CustomerRoster::Of(*this);
    if (roster == nullptr)
        return;
    // The roster is copied before sending, as ReleaseCustomers does.
    const std::vector<Customer*> customers = roster->GetCustomers();
    for (Customer* customer : customers)
        SendRelaxation(*customer, CustomerMessage::RelaxationStarts);
}

void StationRadio::OnCustomerInRadius(Core::Entity& customer)
{
    if (GetStateMachine().IsInState(StateStationWorking::Instance()))
        SendRelaxation(customer, CustomerMessage::RelaxationStarts);
}

} // namespace YOLT::Velmora
