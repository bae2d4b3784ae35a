#pragma once

// A developer's way straight into an activity, without the front end and the level
// selector. Either a spa day: the settings "level" (a level key of the catalogue, such
// as "spa3") and "day" (1 to 5; 1 when left out),
//
//     velmora "options=level=spa3&day=2"
//
// or any activity of the catalogue, a level or a minigame: the settings "activity" (its
// catalogue key) and "number" (its day or tier, from 1; 1 when left out),
//
//     velmora "options=activity=spa3&number=2"
//
// make the game load it at start-up through the loading window, as the level selector
// does (the spa's common assets with a level, without them for a minigame). The loading
// window and then the activity's game window open over the front end, which waits
// underneath; the game's start-up (StartGame) asks for it once the game object exists.
//
// The activity is played by the current player, with that player's stored record loaded
// first (so what it saves at its end is that record with the activity's result, as from
// the level selector). Without a current player the setting "player" names one (a new
// player, or the one of that name made current); without either nothing starts.

namespace YOLT::Core {

// The setting keys.
inline constexpr const char* kDeveloperLevelSetting = "level";
inline constexpr const char* kDeveloperDaySetting = "day";
inline constexpr const char* kDeveloperActivitySetting = "activity";
inline constexpr const char* kDeveloperNumberSetting = "number";
// The player a scripted run plays as when there is none yet.
inline constexpr const char* kDeveloperPlayerSetting = "player";
// The highest "number": no activity has more days or tiers.
inline constexpr int kDeveloperMostNumber = 99;

// Loads the player's record (see the top), starts the transition that opens the loading
// window of the day or activity the settings name over the top modal window, and answers
// true. Answers false without the "level" and "activity" settings; a key the catalogue
// does not know (a level key for "level"), a day that is not a whole number from 1 to 5,
// a number that is not one from 1 to kDeveloperMostNumber, no player to play it, or a
// game without its activities or windows is logged and starts nothing (the front end
// stays).
bool StartActivityFromSettings();

} // namespace YOLT::Core
