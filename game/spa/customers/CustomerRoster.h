#pragma once

// The day's customers as the spa's pieces see them: a station relaxing every guest, a
// twin checking who sits beside her. The spa level serves it; a piece reaches it through
// its activity (Of), so a piece outside the spa level's tree, or in an activity that
// keeps no customers, has none. Main thread only.

#include <vector>

namespace YOLT::Core {
class Entity;
class EntityHost;
} // namespace YOLT::Core

namespace YOLT::Velmora {

class Customer;

class CustomerRoster
{
public:
    virtual ~CustomerRoster() = default;

    // The customers in the order they came; one who leaves goes from the list, so take a
    // copy to walk it while they answer telegrams.
    virtual const std::vector<Customer*>& GetCustomers() const = 0;

    // The roster of piece's activity, or null.
    static CustomerRoster* Of(const Core::Entity& piece);
    // The same for a host (null: null).
    static CustomerRoster* Of(Core::EntityHost* host);
};

} // namespace YOLT::Velmora
