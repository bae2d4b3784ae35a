// The options dialog over the main menu, on the in-process engine with the game's content:
// it opens on the player's stored volumes without changing what is heard, its sliders
// drive the effects and music groups as they move, OK stores them for the player (kept
// over a restart and a change of player), Escape closes it with a fade and stores
// nothing, and a slider the window script left out reads 0.

#include "game/shell/WndOptions.h"

#include "engine/platform/TKeyCode.h"
#include "engine/sound/TSoundManager.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TSlider.h"
#include "game/core/data/UserManager.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/core/windows/WndTransition.h"
#include "tests/game/shell/FrontEnd.h"

#include <gtest/gtest.h>

namespace YOLT::Velmora {
namespace {

using Core::SoundTypeMap;
using Core::UserManager;

constexpr const char* kOptionsButton = "btnOptions";

class Options : public FrontEnd
{
protected:
    WndOptions* Open() { return OpenFromMenu<WndOptions>(kOptionsButton, "WndOptions"); }

    static TSlider* Slider(WndOptions& options, const char* name)
    {
        return options.FindChild<TSlider>(name);
    }
    static float Group(int group) { return TSoundManager::Get()->GetGroupVolume(group); }
};

TEST_F(Options, OpeningShowsTheStoredVolumesAndChangesNoneOfWhatIsHeard)
{
    ASSERT_NE(TSoundManager::Get(), nullptr);
    // What is heard differs from what is stored: opening must not touch it.
    TSoundManager::Get()->SetGroupVolume(SoundTypeMap::kEffectsGroup, 0.2f);
    TSoundManager::Get()->SetGroupVolume(SoundTypeMap::kMusicGroup, 0.3f);
    WndOptions* options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(Slider(*options, WndOptions::kSoundSlider)->GetValue(), 0.85f);
    EXPECT_FLOAT_EQ(Slider(*options, WndOptions::kMusicSlider)->GetValue(), 0.85f);
    EXPECT_FLOAT_EQ(Group(SoundTypeMap::kEffectsGroup), 0.2f);
    EXPECT_FLOAT_EQ(Group(SoundTypeMap::kMusicGroup), 0.3f);
    auto* box = options->FindChild<TButton>(WndOptions::kFullScreenBox);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GetToggleState()) << "the headless display runs in a window";
}

// Each slider moved (as a drag moves it) sets its own group at once and leaves the other;
// nothing is stored until OK, which stores both.
TEST_F(Options, ASliderSetsItsGroupAtOnceAndOkStoresBoth)
{
    const struct
    {
        const char* slider;
        int moved;
        int other;
    } cases[] = {
        {WndOptions::kSoundSlider, SoundTypeMap::kEffectsGroup, SoundTypeMap::kMusicGroup},
        {WndOptions::kMusicSlider, SoundTypeMap::kMusicGroup, SoundTypeMap::kEffectsGroup}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        WndOptions* options = Open();
        ASSERT_NE(options, nullptr);
        const float other = Group(c.other);
        Slider(*options, c.slider)->SetValue(0.0f, false);
        EXPECT_FLOAT_EQ(Group(c.moved), 0.0f) << "silenced at once";
        EXPECT_FLOAT_EQ(Group(c.other), other);
        EXPECT_FLOAT_EQ(UserManager::Instance().GetSoundVolume(), 0.85f) << "nothing stored";
        EXPECT_FLOAT_EQ(UserManager::Instance().GetMusicVolume(), 0.85f) << "nothing stored";
        Slider(*options, c.slider)->SetValue(0.4f, false);
        EXPECT_FLOAT_EQ(Group(c.moved), 0.4f);
        ASSERT_TRUE(BackToMenu("btnOK"));
        const bool sound = c.moved == SoundTypeMap::kEffectsGroup;
        EXPECT_FLOAT_EQ(UserManager::Instance().GetSoundVolume(), sound ? 0.4f : 0.85f);
        EXPECT_FLOAT_EQ(UserManager::Instance().GetMusicVolume(), sound ? 0.85f : 0.4f);
        UserManager::Instance().SaveVolumeLevels(0.85f, 0.85f);
    }
}

// What a player set is what the options show and what is heard after a restart, and
// after a change to another player and back; the other player keeps the defaults.
TEST_F(Options, StoredVolumesSurviveARestartAndAChangeOfPlayer)
{
    WndOptions* options = Open();
    ASSERT_NE(options, nullptr);
    Slider(*options, WndOptions::kSoundSlider)->SetValue(0.3f, false);
    Slider(*options, WndOptions::kMusicSlider)->SetValue(0.6f, false);
    ASSERT_TRUE(BackToMenu("btnOK"));

    StartSession();
    EXPECT_NEAR(Group(SoundTypeMap::kEffectsGroup), 0.3f, 0.001f);
    EXPECT_NEAR(Group(SoundTypeMap::kMusicGroup), 0.6f, 0.001f);
    options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_NEAR(Slider(*options, WndOptions::kSoundSlider)->GetValue(), 0.3f, 0.001f);
    EXPECT_NEAR(Slider(*options, WndOptions::kMusicSlider)->GetValue(), 0.6f, 0.001f);
    ASSERT_TRUE(BackToMenu("btnOK"));

    UserManager& users = UserManager::Instance();
    const TString first = users.GetCurrentUser();
    users.InsertUser("Ottilie");
    EXPECT_FLOAT_EQ(Group(SoundTypeMap::kEffectsGroup), 0.85f) << "the new player's defaults";
    EXPECT_FLOAT_EQ(Group(SoundTypeMap::kMusicGroup), 0.85f);
    for (int i = 0; i < users.UserCount(); ++i) {
        if (users.GetUserName(i) == first)
            users.ChangeUser(i);
    }
    ASSERT_EQ(users.GetCurrentUser(), first);
    EXPECT_NEAR(Group(SoundTypeMap::kEffectsGroup), 0.3f, 0.001f);
    EXPECT_NEAR(Group(SoundTypeMap::kMusicGroup), 0.6f, 0.001f);
}

TEST_F(Options, EscapeFadesAndClosesLeavingTheVolumesHeardButNotStored)
{
    WndOptions* options = Open();
    ASSERT_NE(options, nullptr);
    Slider(*options, WndOptions::kMusicSlider)->SetValue(0.1f, false);
    mSession.PressKey(TKeyCode::kEscape);
    EXPECT_TRUE(Core::WndTransition::IsTransitionActive()) << "the screen fades";
    ASSERT_TRUE(StepUntil([] { return IsMenuOnTop(); }));
    EXPECT_FLOAT_EQ(Group(SoundTypeMap::kMusicGroup), 0.1f);
    EXPECT_FLOAT_EQ(UserManager::Instance().GetMusicVolume(), 0.85f);
}

TEST_F(Options, ASliderTheScriptLeftOutReadsZero)
{
    WndOptions bare;
    EXPECT_FLOAT_EQ(bare.GetSliderValue(WndOptions::kSoundSlider), 0.0f);
    bare.SaveVolumeLevels();
    EXPECT_FLOAT_EQ(UserManager::Instance().GetSoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(UserManager::Instance().GetMusicVolume(), 0.0f);
}

} // namespace
} // namespace YOLT::Velmora
