/*
 * Reads the desktop size from the engine display handler's context, asking the context to refresh
 * its desktop mode once when no size is known.
 */
#include "game/core/display/DesktopDisplay.h"

#include "engine/graphics/TDXContext.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"

namespace YOLT::Core {

bool DesktopDisplay::GetDesktopResolution(int& width, int& height) const
{
    TDxDisplayHandler* handler = TDxDisplayHandler::Get();
    if (handler == nullptr)
        return false;
    TDXContext& context = handler->GetSetup().GetContext();
    // A width or height of zero or less counts as unknown; if one refresh does not help, false is
    // returned and the outputs stay untouched.
    if (context.GetDesktopWidth() <= 0 || context.GetDesktopHeight() <= 0)
        context.UpdateDesktopMode();
    if (context.GetDesktopWidth() <= 0 || context.GetDesktopHeight() <= 0)
        return false;
    width = context.GetDesktopWidth();
    height = context.GetDesktopHeight();
    return true;
}

} // namespace YOLT::Core
