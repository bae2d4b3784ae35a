#pragma once

// The base of the minigames' result windows: a result window script names its window
// "WndEndOfGameStats" and the finished minigame hands it its result through FillStats.
// Not a window type itself: its subclasses are.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindow.h"

#include <cstdint>

namespace YOLT::Core {

class BaseMiniGame;

class WndEndOfGameStats : public TWindow
{
public:
    static TClassId ClassId();

    const char* GetClassName() const override { return "WndEndOfGameStats"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }

    // Fills the window's texts and pictures from the finished minigame, its result rank
    // and the value its StoreResult gave. The base fills nothing: false.
    virtual bool FillStats(BaseMiniGame& minigame, int32_t& rank, float& value);
    // The child TImage "bmpMentor" shows picture at scale 1 at (x, y); nothing for an
    // empty name or without that child.
    void SetMentorPicture(const TString& picture, float x, float y);
};

} // namespace YOLT::Core
