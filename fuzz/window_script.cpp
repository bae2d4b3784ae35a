// Window scripts with whatever values they hold: arbitrary bytes run as a window script
// over the root window of the engine with the game's window classes (FuzzEngine.h), so
// a dialog may be made of any of the game's and the toolkit's windows with any style
// values (sizes, positions, fonts, colours, file names, commands of any type). The
// windows then live through a few turns of the loop (updates, messages and frames) and
// are closed. Whatever the script holds, nothing may crash, hang or grow without bound:
// a script error is the script's, reported to the log.
// Seeds: fuzz/corpus/window_script/ and the folders of fuzz/corpus/window_script.dirs
// (the game's own window scripts).
#include "engine/foundation/core/TString.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "fuzz/support/FuzzEngine.h"

#include <cstddef>
#include <cstdint>

namespace {

// Turns of the loop each input's windows live through, 16 ms apart.
constexpr int kTurns = 4;
// A window script longer than this is no script the game has.
constexpr size_t kMostBytes = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEngine* engine = FuzzEngine::Get();
    if (engine == nullptr || size > kMostBytes)
        return 0;
    const TString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    engine->Windows().RunScriptString(&engine->Root(), text);
    for (int turn = 0; turn < kTurns; ++turn)
        engine->Step(16);
    engine->CloseDialogs();
    return 0;
}
