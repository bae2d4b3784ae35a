#pragma once

// The script constructors of the spa's furnishings, registered with the entity registry
// under the names level scripts use:
//   Decoration{...}, TreatmentBin{...}, Treatment{...}
// Each builds its entity, reads the table and places it (see each class's header).
// Called by RegisterSpaTypes; registering again keeps the first creators.

namespace YOLT::Velmora {

void RegisterAmbientTypes();

} // namespace YOLT::Velmora
