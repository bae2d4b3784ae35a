/*
 * Makes comic page windows; the class identifier is the address of the Create factory function.
 */
#include "game/shell/ComicWindow.h"

namespace YOLT::Velmora {

std::unique_ptr<TWindow> ComicWindow::Create()
{
    return std::make_unique<ComicWindow>();
}

TClassId ComicWindow::ClassId()
{
    return reinterpret_cast<TClassId>(&ComicWindow::Create);
}

} // namespace YOLT::Velmora
