/*
 * Starts the game: prepares the engine, supplies the spa and shell window classes, registers the
 * spa types, then passes the command line and RunGame to EngineMain.
 */
#include "engine/foundation/app/EngineMain.h"
#include "engine/foundation/core/TCommandLine.h"
#include "game/core/GameStartup.h"
#include "game/shell/ShellTypes.h"
#include "game/spa/SpaTypes.h"

int main(int argc, char** argv)
{
    YOLT::Core::PrepareGameEngine();
    YOLT::Velmora::ProvideSpaWindowClasses();
    YOLT::Velmora::ProvideShellWindowClasses();
    YOLT::Core::AddAreaRegistration(YOLT::Velmora::RegisterSpaTypes);
    return EngineMain(TCommandLine::Build(argc, argv), 0, YOLT::Core::RunGame, false);
}
