#pragma once

// The options dialog (window type "WndOptions", built by "scripts/windows/wndoptions.lua"):
// a full-screen check box and the effects and music volume sliders of the current player.
//
// Window script: an engine "Button" check box "checkboxFullscreen" (its command switches
// the display, ToggleFullScreen, and stores the mode, SaveWindowMode) and two "Slider"s,
// "soundVolumeSlider" and "musicVolumeSlider", children of this window (their messages
// reach it), values 0..1. On opening they show the display's mode and the player's stored
// volumes, set silently, so opening the dialog changes no volume. Moving a slider sets
// its sound group at once (effects "sfx_type", music "music_type"); nothing is stored
// until the script calls SaveVolumeLevels. The check box keeps showing the display's
// mode, also after Alt+Enter or a full screen that the window system did not grant.
//
// Escape fades the screen and closes the dialog, leaving the volumes as they are but
// unsaved; other keys go to the game object. The dialog takes the keyboard focus.
//
// Lua (published by the constructor): SaveVolumeLevels() (a missing slider reads 0).
// Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/WndYolt.h"

class TButton;
class TSlider;

namespace YOLT::Velmora {

class WndOptions : public TWindowIdentified<WndOptions, Core::WndYolt, "WndOptions">
{
public:
    static constexpr int kPeriodMs = 16;
    static constexpr const char* kFullScreenBox = "checkboxFullscreen";
    static constexpr const char* kSoundSlider = "soundVolumeSlider";
    static constexpr const char* kMusicSlider = "musicVolumeSlider";

    WndOptions();

    void PostChildrenInit(const TWindowStyle& style) override;
    // A moved slider sets its sound group (handled); anything else is not handled.
    bool OnMessage(TMessage* message) override;
    bool OnKeyDown(int key, int flags) override;
    // Keeps the check box in step with the display's mode. True.
    bool Update() override;

    // Stores both sliders' values as the current player's volumes.
    void SaveVolumeLevels();
    // The slider's value; 0 when there is no such slider.
    float GetSliderValue(const char* name);

private:
    TSlider* FindSlider(const char* name);
    // Shows the display's mode in the check box; reports a change.
    void ShowFullScreen(bool report);
    // "options: ..." with the sliders' values, the mode and the knobs' places.
    void ReportOpened();

    TLifeline mLifeline;
    bool mShownFullScreen = false;
};

} // namespace YOLT::Velmora
