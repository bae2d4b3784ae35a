/*
 * Clears the shown flag of each visited window and returns true to keep walking.
 */
#include "game/shell/InstructionsSpider.h"

#include "engine/ui/window/TWindow.h"

namespace YOLT::Velmora {

bool InstructionsSpider::Visit(TWindow* window)
{
    window->SetFlags(window->GetFlags() & ~TWindow::kShown);
    return true;
}

} // namespace YOLT::Velmora
