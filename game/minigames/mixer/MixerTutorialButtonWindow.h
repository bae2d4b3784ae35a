#pragma once

// A plain window of its own class name ("MixerTutorialButtonWindow"), so that the
// Mixer's tutorial window scripts can hold their buttons (one of which may call
// FinishTutorial) in a panel of the Mixer's own. Everything else is TWindow's.

#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::MixerMinigame {

class MixerTutorialButtonWindow : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create()
    {
        return std::make_unique<MixerTutorialButtonWindow>();
    }
    static TClassId ClassId()
    {
        return reinterpret_cast<TClassId>(&MixerTutorialButtonWindow::Create);
    }
    const char* GetClassName() const override { return "MixerTutorialButtonWindow"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
};

} // namespace YOLT::MixerMinigame
