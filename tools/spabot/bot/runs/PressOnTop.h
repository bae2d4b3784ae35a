#pragma once

// A player's press on a button of the window on top: the game runs on for the time a
// player takes to read what shows (DialogAnswers::kReadMs), then the button named name,
// when the top modal window shows one, is clicked; whether it was.

namespace YOLT::Velmora {

class GameSession;

bool PressOnTop(GameSession& session, const char* name);

} // namespace YOLT::Velmora
