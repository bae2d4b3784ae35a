/*
 * Runs the game kReadMs in steps of kStepMs before looking for the button, so the button is
 * pressed only after it had time to show.
 */
#include "tools/spabot/bot/runs/PressOnTop.h"

#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/GameSession.h"

namespace YOLT::Velmora {

bool PressOnTop(GameSession& session, const char* name)
{
    for (int64_t waited = 0; waited < DialogAnswers::kReadMs; waited += GameSession::kStepMs)
        session.Update();
    TWindow* button = GameSession::FindShownOnTop(name);
    if (button == nullptr)
        return false;
    session.Click(*button);
    return true;
}

} // namespace YOLT::Velmora
