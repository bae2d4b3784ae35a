#pragma once

// A comic page (window type "ComicWindow"): a plain window whose pictures, texts and
// buttons all come from its script, such as the ending comic
// ("scripts/windows/wndendingcomic.lua"). Main thread only.

#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Velmora {

class ComicWindow : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    const char* GetClassName() const override { return "ComicWindow"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
    bool Update() override { return false; }
};

} // namespace YOLT::Velmora
