#pragma once

// A comic page (window type "ComicWindow"): a plain window whose pictures, texts and
// buttons all come from its script, such as the ending comic
// ("scripts/windows/wndendingcomic.lua"). Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::Velmora {

class ComicWindow : public TWindowIdentified<ComicWindow, TWindow, "ComicWindow">
{
public:
    bool Update() override { return false; }
};

} // namespace YOLT::Velmora
