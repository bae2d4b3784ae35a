#pragma once

// The eleven customer kinds as the spawners see them: class name, creator and class id,
// in the order of CustomerKind (the order the level scripts' "RegisterCustomer<Kind>"
// functions are published in).

#include "game/core/script/ClassIdentity.h"
#include "game/spa/customers/kinds/CustomerProfile.h"

#include <memory>

namespace YOLT::Velmora {

class SpaFloor;

class Customer;

struct CustomerKindInfo
{
    using Creator = std::unique_ptr<Customer> (*)(SpaFloor* floor);

    CustomerKind kind;
    const char* className;
    Creator create;
    Core::ClassId typeId;
};

// The kind's entry; the first kind's for a value out of range.
const CustomerKindInfo& GetCustomerKindInfo(CustomerKind kind);

} // namespace YOLT::Velmora
