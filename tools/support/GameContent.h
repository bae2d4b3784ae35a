#pragma once
// Where a tool that runs the game, or plays its content, finds that content when the
// command line names none: as the game finds its own beside its executable, a tool finds
// it beside the folder it lies in (build/<kind>/tools/<tool> reads build/<kind>/assets/),
// wherever it was started from and wherever the build folder has been moved.

#include <string>

// The folder whose assets/ is the game's content: the folder above the running tool's
// own, with a trailing "/", when that holds assets/. When it does not, prints one line
//   "<tool>: no game content: <folder>/assets/ is missing; pass <how>, the folder that
//   holds assets/"
// on the standard error stream and returns "".
std::string FindGameContent(const char* tool, const char* how);
