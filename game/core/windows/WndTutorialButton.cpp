/*
 * Factory for the tutorial button window; its class id is the address of Create.
 */
#include "game/core/windows/WndTutorialButton.h"

namespace YOLT::Core {

std::unique_ptr<TWindow> WndTutorialButton::Create()
{
    return std::make_unique<WndTutorialButton>();
}

TClassId WndTutorialButton::ClassId()
{
    return reinterpret_cast<TClassId>(&WndTutorialButton::Create);
}

} // namespace YOLT::Core
