#pragma once

// The game's state as lines on the standard output stream, for scripts that drive the
// real window (the walk-throughs under Xvfb) and must wait for what the game does rather
// than for what the screen happens to show. Off unless the environment variable
// VELMORA_STATE_REPORT is "1"; then, after each event, the state is taken again and, when
// it differs from the last one printed, printed as one flushed line:
//
//   state top=<top modal's name> activity=<class> phase=<phase> clock=<seconds left>
//         page=<story page> fade=<0 or 1> button:<name>=<x>,<y> ...
//
// (one line; "-" where there is nothing to name). The phase is the minigame's step
// ("start", "tutorial", "play", "timeup", "results"), "running" for any other activity;
// the page is the open story's page, from 0; fade is 1 while a screen transition runs
// (the windows under it take no clicks then); each shown button of the top modal window
// is listed, front to back, with its middle in window pixels. Every change is printed,
// so a script reading the lines in order sees a state that lasted a single frame.
//
// Main thread only.

#include <cstdio>
#include <string>

namespace YOLT::Core {

class GameStateReport
{
public:
    static constexpr const char* kVariable = "VELMORA_STATE_REPORT";

    // Prints only where the environment asks for it.
    GameStateReport();
    // Prints to out when out is not null (tests).
    explicit GameStateReport(std::FILE* out) : mOut(out) {}

    // Takes the state and prints it when it changed.
    void Update();
    // The state as it stands, in the line's form (without the line end).
    static std::string Describe();

private:
    std::FILE* mOut = nullptr;
    std::string mLast;
};

} // namespace YOLT::Core
