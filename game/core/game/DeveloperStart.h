#pragma once

// A developer's way straight into a spa day, without the front end and the level
// selector: the settings "level" (a level key of the catalogue, such as "spa3") and
// "day" (1 to 5; 1 when left out), given on the command line as
//
//     velmora "options=level=spa3&day=2"
//
// make the game load that day at start-up through the loading window, as the level
// selector does (common assets included). The loading window and then the day's game
// window open over the front end, which waits underneath; the game's start-up
// (StartGame) asks for it once the game object exists.

namespace YOLT::Core {

// The setting keys.
inline constexpr const char* kDeveloperLevelSetting = "level";
inline constexpr const char* kDeveloperDaySetting = "day";

// Starts the transition that opens the loading window of the day the settings name over
// the top modal window, and answers true. Answers false without the "level" setting; a
// key that is no level of the catalogue, a day that is not a whole number from 1 to 5,
// or a game without its activities or windows is logged and starts nothing (the front
// end stays).
bool StartDayFromSettings();

} // namespace YOLT::Core
