/*
 * Prepares the engine and game areas, then runs RunGame through EngineMain, whose answer becomes
 * the exit code.
 */
#include "engine/foundation/app/EngineMain.h"
#include "engine/foundation/core/TCommandLine.h"
#include "game/areas/GameAreas.h"
#include "game/core/GameStartup.h"

int main(int argc, char** argv)
{
    YOLT::Core::PrepareGameEngine();
    YOLT::Areas::AddGameAreas();
    return EngineMain(TCommandLine::Build(argc, argv), 0, YOLT::Core::RunGame, false);
}
