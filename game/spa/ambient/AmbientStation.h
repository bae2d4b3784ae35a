#pragma once

// The base of the stations that serve no customer of their own but act on the customers
// around them (the incense and the radio). The player clicks one to call the heroine;
// her arrival starts the station's cycle at once and releases her. The level tells every
// station when a customer arrives at or is dropped onto a station (OnCustomerInRadius).
// Main thread only.

#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class Customer;
enum class CustomerMessage : int32_t;

class AmbientStation : public Station
{
public:
    using Station::Station;

    // Acts on the customers of the level when the cycle starts.
    virtual void RelaxCustomers() = 0;
    // Every customer of the level gets RelaxationEnds with the base relaxation factor.
    virtual void ReleaseCustomers();

protected:
    // message (RelaxationStarts or RelaxationEnds) to customer, the amount being the
    // kind's base relaxation factor (not the upgraded relaxation).
    void SendRelaxation(Core::Entity& customer, CustomerMessage message);
};

} // namespace YOLT::Velmora
