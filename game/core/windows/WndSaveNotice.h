#pragma once

// The notice that the player's progress could not be saved: a panel near the top of the
// screen, over every window, built by "scripts/windows/savefailed.lua" (the text
// "save_failed") into an overlay of the window manager, so it takes no input and leaves
// the windows under it as they are. It shows for kShownMs, then goes.
//
// UserManager's save-failed handler calls Request, whatever the game is doing when the
// save fails (a day's end, a dialog's command): the notice opens at the next turn of the
// event loop, from a task of the platform's main task list, which also steps it. One
// notice shows at a time; a request while it shows keeps it kShownMs from then.
// Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

#include <cstdint>

namespace YOLT::Core {

class WndSaveNotice : public TWindowIdentified<WndSaveNotice, TWindow, "WndSaveNotice">
{
public:
    static constexpr int kShownMs = 8000;
    static constexpr int kStepMs = 100;
    static constexpr const char* kScript = "scripts/windows/savefailed.lua";

    // Asks for the notice (see the top).
    static void Request();
    // The notice that shows, or null.
    static WndSaveNotice* GetShown();

    WndSaveNotice();
    ~WndSaveNotice() override;

    // Opens a notice over every window: false when there is no window manager or root.
    static bool Open();
    // Keeps the notice kShownMs from now.
    void ShowLonger();
    // One step; false (the notice gone) once its time is up.
    bool Step();

private:
    void Close();

    uint32_t mShownAt = 0;
};

} // namespace YOLT::Core
