#pragma once

// The game's widgets on the tests' in-process engine, over a part of the showcase's
// content (test-content/widgets of the build: the game's content with showcase/ beside
// this file over it): the showcase window wndwidgets.lua and its dialog flow, its small
// pictures, the button pictures, the entry field, the bubble effect and the background.
// The sounds the widgets play are synthesised tones long enough to be still playing when
// a test looks (Playing).

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundStream.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "game/core/GameStartup.h"
#include "game/core/widgets/YoltText.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace YOLT::Core::Testing {

// The files of the showcase's content the tests run on (relative to assets/).
inline const char* const kShowcaseContent[] = {
    "scripts/mainloop.lua",
    "scripts/windows/wndwidgets.lua",
    "strings.xml",
    "widgets/swatch.png",
    "widgets/lotus.png",
    "widgets/towels.png",
    "widgets/candle.png",
    "widgets/spark.png",
    "widgets/spark.xml",
    "widgets/mask.png",
    "widgets/field.png",
    "common/gui/button_up.png",
    "common/gui/button_over.png",
    "common/gui/button_down.png",
    "common/gui/button_disabled.png",
    "common/gui/dialog_panel.png",
    "common/screens/fadebackground.jpg",
    "fx/buttonbubbles.lua",
    "fx/bubble.png",
};
// The sounds, synthesised here.
inline const char* const kSounds[] = {
    "audio/sfx/sfx_typing_01.ogg",    "audio/sfx/sfx_typing_02.ogg",
    "audio/sfx/sfx_typing_03.ogg",    "audio/sfx/sfx_typing_04.ogg",
    "audio/sfx/sfx_button_press.ogg", "audio/sfx/sfx_button_over.ogg",
};

class WidgetTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        YoltText::ResetSharedCounter();
        const std::filesystem::path assets = mEngine.Folder() / "assets";
        std::filesystem::create_directories(assets);
        for (const char* name : kShowcaseContent) {
            std::filesystem::create_directories((assets / name).parent_path());
            std::filesystem::copy_file(
                std::filesystem::path(VELMORA_WIDGET_CONTENT "/assets") / name, assets / name);
        }
        double frequency = 300.0;
        for (const char* name : kSounds) {
            TToneSpec tone;
            tone.seconds = 4.0;
            tone.sampleRate = 22050;
            tone.channels = 1;
            tone.frequency = frequency;
            frequency += 50.0;
            mEngine.WriteContent(name, MakeToneOgg(tone));
        }
        TEngineFixture::TOptions options;
        options.install = PrepareGameEngine;
        options.started = [](TPlatform&) { RegisterGameTypes(); };
        ASSERT_TRUE(mEngine.Start(options));
    }

    // Builds the windows of a dialog table's entries (window script text) in the root
    // window; the window named name among them, as a T.
    template <class T> T* Build(const std::string& entries, const char* name)
    {
        mEngine.Windows().RunScriptString(mEngine.Windows().GetRootWindow(),
                                          ("MakeDialog { " + entries + " }").c_str());
        return Find<T>(name);
    }

    // The window named name below the root window, as a T (null when it is none).
    template <class T> T* Find(const char* name)
    {
        return KindCast<T>(mEngine.Windows().GetRootWindow()->FindChild(name, -1));
    }

    // Starts the showcase's dialog flow and steps until its window is open.
    TModalWindow* OpenShowcase()
    {
        if (!mEngine.Windows().RunScriptFile(mEngine.Windows().GetRootWindow(),
                                             "scripts/mainloop.lua"))
            return nullptr;
        mEngine.StepUntil([this] { return mEngine.Windows().GetModalStack().size() > 1; });
        return mEngine.Windows().GetTopModal();
    }

    // A string global of the window script ("" when it is none).
    std::string Global(const char* name)
    {
        TScript& script = mEngine.WindowScript();
        script.DoLuaString(TString("return ") + name, -1, 1);
        return script.PopString().CStr();
    }

    // The sound the widgets load for name (in memory, in group).
    std::shared_ptr<TSound> Sound(const char* name, int group)
    {
        return TSound::Get(mEngine.Windows().GetHost().GetAssetManager(), name, true, group);
    }

    // Playbacks of sound that play now.
    static int Playing(const std::shared_ptr<TSound>& sound)
    {
        int count = 0;
        if (!sound)
            return count;
        for (const auto& instance : sound->GetData().GetInstances()) {
            if (instance->GetStream() != nullptr && !instance->GetStream()->IsPaused())
                ++count;
        }
        return count;
    }

    TEngineFixture mEngine;
};

} // namespace YOLT::Core::Testing
