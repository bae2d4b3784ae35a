#pragma once
// Where a tool that runs the game, or plays its content, finds that content when the
// command line names none: as the game finds its own (TContentFolder), from the tool's
// own folder (TSystemPaths::GetExecutableFolder): that folder when it holds assets/,
// else the folder above it (build/<kind>/tools/<tool> reads build/<kind>/assets/),
// wherever it was started from and wherever the build folder has been moved. There is
// no other fallback.

#include <string>

// The folder whose assets/ is the game's content, with a trailing "/": the running tool's
// own folder or the one above it, as above. When neither holds assets/, prints one line
//   "<tool>: no game content: <folder above>/assets/ is missing; pass <how>, the folder that
//   holds assets/"
// on the standard error stream and returns "".
std::string FindGameContent(const char* tool, const char* how);
