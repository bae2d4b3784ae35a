/*
 * Factory for the tutorial pop-up window; its class id is the address of Create.
 */
#include "game/core/windows/WndTutorialPopUp.h"

namespace YOLT::Core {

std::unique_ptr<TWindow> WndTutorialPopUp::Create()
{
    return std::make_unique<WndTutorialPopUp>();
}

TClassId WndTutorialPopUp::ClassId()
{
    return reinterpret_cast<TClassId>(&WndTutorialPopUp::Create);
}

} // namespace YOLT::Core
