/*
 * Forwards each call to the engine that the game session owns, so nothing here holds engine state
 * beyond the run folder and a quit flag. Every step, whether taken alone or inside a wait, goes
 * through Step and THeadlessSteps with mQuit, so a quit taken in any step stays recorded for
 * HasQuit. Log reads the session's log file afresh on each call.
 */
#include "tests/game/spa/support/HarnessEngine.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowScriptLink.h"
#include "tests/support/THeadlessSteps.h"
#include "tools/support/session/GameSession.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace YOLT::Velmora {

HarnessEngine::HarnessEngine(GameSession& session, std::filesystem::path folder)
    : mSession(session), mFolder(std::move(folder))
{
}

bool HarnessEngine::IsRunning() const
{
    return mSession.Engine().IsRunning();
}

TPlatform& HarnessEngine::Platform()
{
    return mSession.Engine().Platform();
}

TWindowManager& HarnessEngine::Windows()
{
    return *GetWindowManager();
}

TScript& HarnessEngine::WindowScript()
{
    return *dynamic_cast<TScript*>(Windows().GetWindowScript());
}

TStringTable& HarnessEngine::Strings()
{
    return Platform().GetStringTable();
}

void HarnessEngine::Step(uint32_t ms)
{
    // mQuit is passed to the stepper, which sets it when the quit event is taken; the text labels
    // the stepper's failures as the harness's.
    THeadlessSteps::Step(mSession.Engine(), ms, mQuit, "spa harness");
}

bool HarnessEngine::StepUntil(const std::function<bool()>& done, uint32_t ms, int maxSteps)
{
    // The step lambda goes through Step, so steps taken while waiting record a quit too; ms is
    // passed again so the stepper can report the time waited.
    return THeadlessSteps::Until(
        done, [this, ms] { Step(ms); }, ms, maxSteps, "spa harness");
}

std::string HarnessEngine::Log() const
{
    // The file is opened anew on each call, so the text is whatever has reached it so far; a file
    // that cannot be opened gives "".
    std::ifstream file(mSession.LogFile(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace YOLT::Velmora
