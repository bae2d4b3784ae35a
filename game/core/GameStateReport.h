#pragma once

// The game's state as lines on the standard output stream, for scripts that drive the
// real window (the walk-throughs under Xvfb) and must wait for what the game does rather
// than for what the screen happens to show. Off unless the environment variable
// VELMORA_STATE_REPORT is "1"; then, after each event, the state is taken again and, when
// it differs from the last one printed, printed as one flushed line:
//
//   state top=<top modal's name> activity=<class> phase=<phase> clock=<seconds left>
//         page=<story page> fade=<0 or 1> display=<window or full> switches=<n>
//         frame=<n or -> button:<name>=<x>,<y>[:over|:down][:on] ...
//         text:<name>="<text>" value:<name>=<value> ...
//
// (one line; "-" where there is nothing to name). The phase is the minigame's step
// ("start", "tutorial", "play", "timeup", "results"), "running" for any other activity;
// the page is the open story's page, from 0; fade is 1 while a screen transition runs
// (the windows under it take no clicks then). display is the mode the display really runs
// in (a full screen the window system did not grant runs in a window), switches how often
// the display has been set up or switched since the start, even when it kept its mode.
// frame is "-" on the line of a new state, which is printed again with the number of
// the first frame presented since (the window manager's count), so that a script can look
// at the screen once it shows the state: a new state asks for that frame (a frame of the
// same turn may have been drawn before the change). Each shown button of the top modal window is
// listed, front to back, with its middle in window pixels and its look when not at rest:
// "over" (the pointer is on it: a click now presses it), "down" (pressed), "on" (a
// toggle or radio button switched on).
//
// The windows named in the environment variable VELMORA_STATE_TEXTS (names separated by
// spaces or commas) are looked for from the top modal window down to the root: a text,
// an entry or a button adds its label as text:<name>="..." (a '"' or '\' in it escaped
// with '\', a line end written "\n"), a game text what it shows (a typewriter's letters
// typed so far), a slider its value from 0 to 1 as value:<name>=0.50; one not found adds
// nothing.
//
// Every change is printed, so a script reading the lines in order sees a state that
// lasted a single frame. Main thread only.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Core {

class GameStateReport
{
public:
    static constexpr const char* kVariable = "VELMORA_STATE_REPORT";
    static constexpr const char* kTextsVariable = "VELMORA_STATE_TEXTS";

    // Prints only where the environment asks for it, with the texts it names.
    GameStateReport();
    // Prints to out when out is not null (tests), with the texts of the windows named.
    explicit GameStateReport(std::FILE* out, std::vector<std::string> texts = {})
        : mOut(out), mTexts(std::move(texts))
    {
    }

    // Takes the state and prints it when it changed, and again with its frame once a
    // frame has been presented since.
    void Update();
    // The state as it stands, in the line's form without the frame (and without the line
    // end), with the texts of the windows named.
    static std::string Describe(const std::vector<std::string>& texts = {});

private:
    // The line's parts before and after the frame.
    static void Describe(const std::vector<std::string>& texts, std::string& head,
                         std::string& tail);
    void Print(const std::string& frame);

    std::FILE* mOut = nullptr;
    std::vector<std::string> mTexts;
    std::string mHead; // the state printed last
    std::string mTail;
    int mFramesAtChange = 0; // the frames presented when it changed
    bool mShown = false;     // printed again with its frame
};

} // namespace YOLT::Core
