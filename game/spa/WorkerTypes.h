#pragma once

// The workers' script constructors, registered with the entity registry:
//   Jade{...}, Janitor{...}, MassageHelper{...}, FoodHelper{...}
// each with the entity keys and "restNode". Each builds its worker, reads the table and
// hands the worker to the current level (BaseLevel::SetJade and the like), which sets
// its velocity and adds it to the main layer. Without a current spa level the call is
// refused with a log line. Called by RegisterSpaTypes.

namespace YOLT::Velmora {

void RegisterWorkerTypes();

} // namespace YOLT::Velmora
