#pragma once

// The names of the telegram numbers, for trace lines: the same number means something
// else to a customer, a station, a worker and the villain, so the receiver's enum names
// it. A number outside its enum has no name (null).

#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/VillainMessages.h"
#include "game/spa/rules/WorkerMessages.h"

namespace YOLT::Velmora {

const char* NameOf(CustomerMessage message);
const char* NameOf(StationMessage message);
const char* NameOf(WorkerMessage message);
const char* NameOf(VillainMessage message);

} // namespace YOLT::Velmora
