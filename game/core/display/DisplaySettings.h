#pragma once

// The display settings: the size of the game's display, whether it runs full screen and
// whether the game's cursor is shown, read at start-up from "scripts/config.lua"
// (globals "width", "height", "fullscreen", "cursor"), and the switch between windowed
// and full screen with the screen-fit transform that goes with it.
//
// Once any player profile exists, the shared preference "fullscreen" decides the mode in
// place of the file. The engine fits the game's 800 x 600 picture into a full screen of
// any shape (uniformly scaled, centred between bars, the pointer mapped back), for every
// window and dialog alike, so the screen transform stays the identity in both modes. A
// switch resets it, the engine switches the display, the game object's current activity
// re-places its windows, and the transform commits.
//
// Lua (published in the window script by PublishScriptFunctions; scripts use this name):
//   ToggleFullScreen() -> true
//
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"

#include <cstdint>

struct lua_State;

namespace YOLT::Core {

class ScreenTransform;
class UserManager;

class DisplaySettings
{
public:
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;

    // The game's settings, built on first use over the game's screen transform.
    static DisplaySettings& Instance();

    explicit DisplaySettings(ScreenTransform& transform);
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    // The file's full-screen choice (not the display's mode).
    bool IsFullScreenConfigured() const { return mFullScreen; }
    bool IsCursorShown() const { return mCursor; }

    // Runs file in the window script, then takes "width" and "height" when they are
    // numbers (truncated toward zero) and "fullscreen" and "cursor" when they are
    // booleans; anything missing or of another type leaves the current value. A missing
    // file or a script error (reported by the script runner) leaves all of them.
    void ReadConfig(const TString& file);
    // Back to the defaults (800 x 600, windowed, the cursor shown), as before any
    // settings were read.
    void Reset();
    // ReadConfig, then Apply with the mode users decide (their shared "fullscreen" once
    // any profile exists, else the file's), then the cursor shown or hidden.
    void Load(const TString& file, const UserManager& users);
    // Resets the screen transform, opens the display at the stored size in that mode, and
    // lets the game's current activity re-place its windows (undoing a fit left from
    // before). True, also when the display runs in the other mode (full screen not
    // granted by the window system, or a window too large for the desktop).
    bool Apply(bool fullScreen);
    // Apply with the other mode than the display's now. True.
    bool ToggleFullScreen();
    // The engine has switched the display itself (Alt+Enter): the transform and the
    // windows are left as Apply would have left them.
    void OnFullScreenToggled(bool fullScreen);
    // How often the display has been set up or switched (Apply, OnFullScreenToggled),
    // also when it stayed in its mode: the game's state report counts them.
    int32_t GetSwitchCount() const { return mSwitches; }

    // "ToggleFullScreen" in L; nothing for a null state.
    void PublishScriptFunctions(lua_State* L);

private:
    // The transform for either mode: the identity, the engine fitting the picture.
    void ResetTransform();
    // The game object's activity re-places its windows with the new transform.
    void NotifyDisplayChanged();

    TLifeline mLifeline;
    ScreenTransform& mTransform;
    int32_t mWidth = kDefaultWidth;
    int32_t mHeight = kDefaultHeight;
    bool mFullScreen = false;
    bool mCursor = true;
    int32_t mSwitches = 0;
};

} // namespace YOLT::Core
