/*
 * Supplies the messaging shared by ambient stations. Both helpers send each customer a telegram
 * that carries the kind's base relaxation factor.
 */
#include "game/spa/ambient/AmbientStation.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/rules/CustomerMessages.h"

namespace YOLT::Velmora {

void AmbientStation::ReleaseCustomers()
{
    CustomerRoster* roster = CustomerRoster::Of(*this);
    if (roster == nullptr)
        return;
    // A copy: a customer may leave the level while she answers.
    const std::vector<Customer*> customers = roster->GetCustomers();
    for (Customer* customer : customers)
        SendRelaxation(*customer, CustomerMessage::RelaxationEnds);
}

void AmbientStation::SendRelaxation(Core::Entity& customer, CustomerMessage message)
{
    // The factor travels in the x component of a point value, with y and z set to zero.
    const TVec3 amount(GetBaseRelaxationFactor(), 0.0f, 0.0f);
    Send(&customer, ToNumber(message), Core::GameValue::Point(&amount));
}

} // namespace YOLT::Velmora
