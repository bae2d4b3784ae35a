#pragma once

// The meditation minigame's registrations (a game area): the activity
// "MeditationMiniGame" and the results window type "WndMeditationStats".

namespace YOLT::SpaMeditation {

void RegisterMeditationTypes();

} // namespace YOLT::SpaMeditation
