#pragma once

// Registers the script creators of the station kinds with the entity registry, under
// their class names ("StationWaitingChair", ... as StationKinds.h lists them). A creator
// builds the station into the current level (BaseLevel::AddStation) and reads its table
// (Station::LoadFromTable); without a running spa level it builds nothing and says so in
// the log.

namespace YOLT::Velmora {

void RegisterStationTypes();

} // namespace YOLT::Velmora
