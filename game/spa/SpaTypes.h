#pragma once

// The spa's registrations: the activity "BaseLevel" (and, as they come, the stations'
// and customers' creators). Called by the game's start-up after the core's own, and by
// tests. Registering again keeps the first creators.

namespace YOLT::Velmora {

void RegisterSpaTypes();

// Fills the spa's rows of the game's window class list ("WndLevelStats", the purchase
// windows); the game's start-up registers them with the core's. Called before the
// start-up, and by tests.
void ProvideSpaWindowClasses();

} // namespace YOLT::Velmora
