#pragma once

// The catching minigame's registrations (a game area): the activity "Sandalwood", the
// Lua creators "GardenerJade" and "Mentor", and the results window type
// "WndSandalwoodStats".

namespace YOLT::SandalwoodMinigame {

void RegisterSandalwoodTypes();

} // namespace YOLT::SandalwoodMinigame
