/*
 * Runs the options dialog. On opening, it sets the sliders from the player's stored volumes and
 * the check box from the display's mode, takes the focus and reports the state. Slider-moved
 * messages change a sound group's volume at once, while SaveVolumeLevels, published to Lua, stores
 * both values through UserManager. Each Update brings the check box back in step with the display
 * and reports a change. Escape fades and pops the top modal; the game object gets other keys.
 */
#include "game/shell/WndOptions.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/platform/TKeyCode.h"
#include "engine/sound/TSoundManager.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TSlider.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/shell/ShellReport.h"

#include <cmath>
#include <cstring>

namespace YOLT::Velmora {

namespace {

bool IsDisplayFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    // Without a platform the display counts as windowed.
    return platform != nullptr && platform->IsFullScreen();
}

// Rounds to the nearest whole percent: 0.126 gives 12.6, so 13.
int Percent(float value)
{
    return static_cast<int>(std::lround(value * 100.0f));
}

} // namespace

WndOptions::WndOptions()
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&WndOptions::SaveVolumeLevels>("SaveVolumeLevels");
}

void WndOptions::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // False records the mode without reporting it, so only later changes are reported; it must
    // precede ReportOpened, which reads mShownFullScreen.
    ShowFullScreen(false);
    const Core::UserManager& users = Core::UserManager::Instance();
    if (TSlider* sound = FindSlider(kSoundSlider))
        sound->SetValue(users.GetSoundVolume(), true);
    if (TSlider* music = FindSlider(kMusicSlider))
        music->SetValue(users.GetMusicVolume(), true);
    StartAnim(kPeriodMs, true, true, false);
    if (TWindowManager* windows = GetWindowManager())
        windows->SetFocusWindow(this);
    // Runs after the sliders and the mode are set, so the line shows the stored values.
    ReportOpened();
}

TSlider* WndOptions::FindSlider(const char* name)
{
    // Callers treat a null result as no such slider.
    return KindCast<TSlider>(FindChild(name, -1));
}

float WndOptions::GetSliderValue(const char* name)
{
    TSlider* slider = FindSlider(name);
    return slider != nullptr ? slider->GetValue() : 0.0f;
}

void WndOptions::SaveVolumeLevels()
{
    const float sound = GetSliderValue(kSoundSlider);
    const float music = GetSliderValue(kMusicSlider);
    // The values are stored as the sliders hold them, 0..1; percentages exist only in the report.
    Core::UserManager::Instance().SaveVolumeLevels(sound, music);
    ShellReport::Say(
        TString::Printf("options: saved sound %d music %d", Percent(sound), Percent(music)));
}

bool WndOptions::OnMessage(TMessage* message)
{
    TSoundManager* sound = TSoundManager::Get();
    // Anything but a slider move, or a move with no sound manager, is left unhandled.
    if (sound == nullptr || message == nullptr || message->GetType() != TMessage::kSliderMoved)
        return false;
    const char* type = nullptr;
    if (message->GetName() == kSoundSlider)
        type = "sfx_type";
    else if (message->GetName() == kMusicSlider)
        type = "music_type";
    // A slider with any other name is not handled.
    if (type == nullptr)
        return false;
    // The value is read back from the named slider rather than from the message.
    sound->SetGroupVolume(Core::SoundTypeMap::Instance().GetGroup(type),
                          GetSliderValue(message->GetName().CStr()));
    return true;
}

bool WndOptions::OnKeyDown(int key, int flags)
{
    if (key == TKeyCode::kEscape) {
        Core::StartFadeTransition();
        TWindowManager* windows = GetWindowManager();
        if (TModalWindow* top = windows != nullptr ? windows->GetTopModal() : nullptr)
            windows->DoPopModal(top->GetName());
        // Escape counts as handled even when there is no window manager or modal to pop.
        return true;
    }
    Core::BaseGame* game = Core::BaseGame::Instance();
    // Without a game object a key is not handled.
    return game != nullptr && game->OnKeyDown(key, flags);
}

bool WndOptions::Update()
{
    // Reporting here catches mode changes made outside the dialog, such as Alt+Enter.
    ShowFullScreen(true);
    return true;
}

void WndOptions::ShowFullScreen(bool report)
{
    const bool fullScreen = IsDisplayFullScreen();
    auto* box = KindCast<TButton>(FindChild(kFullScreenBox, -1));
    // The box is set only when it differs from the display.
    if (box != nullptr && box->GetToggleState() != fullScreen)
        box->SetToggleState(fullScreen);
    if (report && fullScreen != mShownFullScreen)
        ShellReport::Say(TString::Printf("options: full screen %s", fullScreen ? "on" : "off"));
    // Recorded even when nothing is reported, so the next call compares against what the box
    // shows.
    mShownFullScreen = fullScreen;
}

void WndOptions::ReportOpened()
{
    TString line = TString::Printf(
        "options: sound %d music %d full screen %s", Percent(GetSliderValue(kSoundSlider)),
        Percent(GetSliderValue(kMusicSlider)), mShownFullScreen ? "on" : "off");
    for (const char* name : {kSoundSlider, kMusicSlider}) {
        TSlider* slider = FindSlider(name);
        TImage* knob = slider != nullptr ? slider->GetKnob() : nullptr;
        // A missing slider or knob adds nothing; the values and the mode are still reported.
        if (knob == nullptr)
            continue;
        const TRect rect = knob->GetScreenRect();
        // Each knob adds its centre: a rectangle from 100 to 120 across and 40 to 60 down gives
        // knob:soundVolumeSlider=110,50.
        line += TString::Printf(" knob:%s=%d,%d", name, (rect.left + rect.right) / 2,
                                (rect.top + rect.bottom) / 2);
    }
    ShellReport::Say(line);
}

} // namespace YOLT::Velmora
