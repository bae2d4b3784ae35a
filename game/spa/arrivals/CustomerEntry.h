#pragma once

// One registration of a customer kind for the day's arrivals: what builds her, her class
// id (to tell the twins), her class name, and how many of her kind a round of dealing
// holds ("count") and how many of them are still to come in this round. A count of 0
// deals once per round like 1; a negative count never leaves the round.

#include "game/core/script/ClassIdentity.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace YOLT::Velmora {

class SpaFloor;

class Customer;

struct CustomerEntry
{
    std::function<std::unique_ptr<Customer>(SpaFloor* floor)> create;
    Core::ClassId typeId = nullptr;
    const char* name = "";
    int32_t remaining = 1;
    int32_t count = 1;
};

} // namespace YOLT::Velmora
