// The loading window on the tests' in-process engine with the activity tests' catalogue:
// the asset names its scripts give, one asset loaded per update with the bar following,
// and the activity started when it closes.

#include "game/core/windows/WndLoading.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/sound/TSound.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/core/windows/TransitionAssetLoaderCallback.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WndGame.h"
#include "game/core/windows/WndTransition.h"
#include "tests/game/core/activity/ActivityTestSupport.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::TestMiniGame;

// Copies each name's characters into a std::string, in the same order, so gtest can compare the
// lists and print them when they differ. An empty input gives an empty vector.
std::vector<std::string> Strings(const std::vector<TString>& names)
{
    std::vector<std::string> out;
    for (const TString& name : names)
        out.emplace_back(name.CStr());
    return out;
}

// Each asset script written here appends its own tag to the Lua global ran. The tests can then
// read which scripts ran and in what order. The content is written before ActivityScene::SetUp
// runs, and the window types are registered after it.
class WndLoadingOnEngine : public ActivityScene
{
protected:
    void SetUp() override
    {
        // One 0.2 s tone is encoded once and the same bytes are written as both sound files.
        // Neither sound test depends on what the files hold.
        TToneSpec tone;
        tone.seconds = 0.2;
        const std::string ogg = MakeToneOgg(tone);
        mEngine.WriteContent("audio/click.ogg", ogg);
        mEngine.WriteContent("audio/theme.ogg", ogg);
        // For key meadow, number 2 with the common script, the tags come out as
        // "common,level,level2," and the names as common/one, level/two, level/three, in that
        // order.
        mEngine.WriteContent("level/common_assets.lua",
                             "ran = (ran or '') .. 'common,'\n"
                             "LoadAssetsFromScript { pictures = { 'common/one' } }");
        mEngine.WriteContent("scripts/activities/testlevel_asset.lua",
                             "ran = (ran or '') .. 'level,'\n"
                             "LoadAssetsFromScript { pictures = { 'level/two' } }");
        mEngine.WriteContent("scripts/activities/testlevel2_asset.lua",
                             "ran = (ran or '') .. 'level2,'\n"
                             "LoadAssetsFromScript { pictures = { 'level/three' } }");
        // The minigame and activity scripts only record that they ran. They ask for no assets.
        mEngine.WriteContent("scripts/activities/testminigame_asset.lua",
                             "ran = (ran or '') .. 'minigame,'");
        mEngine.WriteContent("scripts/activities/testminigame1_asset.lua",
                             "ran = (ran or '') .. 'minigame1,'");
        mEngine.WriteContent("scripts/activities/testactivity1_asset.lua",
                             "ran = (ran or '') .. 'activity1,'");
        // The loading window's layout gives an empty progBarImage, so the bar here has no picture.
        mEngine.WriteContent("scripts/windows/wndloading.lua",
                             "MakeDialog { WndLoading { name = 'WndLoading', x = 0, y = 0, "
                             "w = 800, h = 600, progBarImage = '', progBarX = 300, "
                             "progBarY = 500 } }");
        mEngine.WriteContent("scripts/windows/wndgame.lua",
                             "MakeDialog { WndGame { name = 'game', x = 0, y = 0, w = 800, "
                             "h = 600 } }");
        ActivityScene::SetUp();
        Windows().RegisterWindowType("WndLoading", &WndLoading::Create);
        Windows().RegisterWindowType("WndGame", &WndGame::Create);
        Windows().RegisterWindowType("WndTransition", &WndTransition::Create);
    }

    // A loading window opened in a dialog of its own, without its first update yet.
    WndLoading* OpenLoading()
    {
        // DoModal is run as a script against the current top modal, and the window is then looked
        // up in the new top modal. The result is null when there is no top modal or it has no
        // child named WndLoading.
        Windows().RunScriptString(Windows().GetTopModal(),
                                  "DoModal('scripts/windows/wndloading.lua')");
        TModalWindow* top = Windows().GetTopModal();
        return top != nullptr ? top->FindChild<WndLoading>("WndLoading") : nullptr;
    }
    std::vector<std::string> Names(const WndLoading& window)
    {
        // The names come back in the order the window holds them, which the fourth test checks
        // directly.
        return Strings(window.GetAssetNames().GetNames());
    }
};

// Only strings in nested tables at any depth are taken. The expected list leaves out the outer
// 'top', the empty strings, 7, true, the bare 'x' and the empty sound pair. The call with a plain
// string adds nothing.
TEST_F(WndLoadingOnEngine, ScriptTablesGiveEveryStringAtAnyDepthAndSoundPairs)
{
    WndLoading* window = OpenLoading();
    ASSERT_NE(window, nullptr);
    mEngine.WindowScript().DoLuaString(
        "LoadAssetsFromScript { 'top', { 'a', { 'b', { 'c', '' }, 7 }, '', true }, "
        "  sounds = { { 'audio/click.ogg' }, { 'audio/theme.ogg', 'music_type' }, 'x', {} } }\n"
        "LoadAssetsFromScript('not a table')\n"
        "LoadAssetsFromScript { pictures = { 'pictures/BIG.OGG' } }");
    std::vector<std::string> names = Names(*window);
    // Sorted, because this test checks which names are present, not their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "audio/click.ogg", "audio/theme.ogg", "b", "c",
                                               "pictures/BIG.OGG"}));
    const AssetNameList& list = window->GetAssetNames();
    // A sound pair with one element gets the category sfx_type. A second element gives the
    // category itself.
    EXPECT_EQ(std::string(list.GetCategory("audio/click.ogg").CStr()), "sfx_type");
    EXPECT_EQ(std::string(list.GetCategory("audio/theme.ogg").CStr()), "music_type");
    // IsSoundName does not go by the extension alone. pictures/BIG.OGG is not a sound, while
    // audio/click.ogg is.
    EXPECT_FALSE(AssetNameList::IsSoundName("pictures/BIG.OGG"));
    EXPECT_TRUE(AssetNameList::IsSoundName("audio/click.ogg"));
}

TEST_F(WndLoadingOnEngine, SoundsLoadInTheirCategorysGroup)
{
    WndLoading* window = OpenLoading();
    ASSERT_NE(window, nullptr);
    mEngine.WindowScript().DoLuaString("LoadAssetsFromScript { sounds = { { 'audio/click.ogg' }, "
                                       "{ 'audio/theme.ogg', 'music_type' } } }");
    // Each update loads one asset, so two updates load both sounds.
    window->Update();
    window->Update();
    TAssetMap* map = window->GetAssetMap();
    ASSERT_NE(map, nullptr);
    TAssetManager* cache = &mEngine.Platform().GetAssetManager();
    const std::shared_ptr<TSound> click = map->Get<TSound>("audio/click.ogg");
    const std::shared_ptr<TSound> theme = map->Get<TSound>("audio/theme.ogg");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(theme, nullptr);
    // The map holds the same shared sound the asset manager gives for that name in the group
    // matching its category. sfx_type maps to kEffectsGroup and music_type to kMusicGroup.
    EXPECT_EQ(click, TSound::Get(cache, "audio/click.ogg", true, SoundTypeMap::kEffectsGroup));
    EXPECT_EQ(theme, TSound::Get(cache, "audio/theme.ogg", true, SoundTypeMap::kMusicGroup));
}

TEST_F(WndLoadingOnEngine, TheActivitysAssetScriptsRunInTheirOrder)
{
    // key and number are passed to LoadLevelAssets, common says whether the common script runs
    // first, and ran is the tag string expected afterwards.
    struct TCase
    {
        const char* key;
        int number;
        bool common;
        const char* ran;
    };
    // meadow 5 runs only the level script, since no content was written for a fifth level. The
    // minigame runs its main script and then its numbered one. An unknown key runs nothing.
    const TCase cases[] = {
        {"meadow", 2, true, "common,level,level2,"},
        {"meadow", 5, false, "level,"},
        {"TestMiniGame", 1, false, "minigame,minigame1,"},
        {"TestActivity", 1, true, ""}, // no main asset script: nothing runs
        {"nowhere", 1, true, ""},
    };
    for (const TCase& test : cases) {
        // ran is cleared so each case's string holds only that case's tags.
        mEngine.WindowScript().DoLuaString("ran = nil");
        WndLoading* window = OpenLoading();
        ASSERT_NE(window, nullptr);
        window->LoadLevelAssets(test.key, test.number, test.common);
        EXPECT_EQ(Global("ran"), test.ran) << test.key << " " << test.number;
        // The dialog is popped and one 16 ms step is taken so the pop takes effect before the next
        // case opens a new window.
        Windows().PopModal();
        mEngine.Step(16);
    }
}

TEST_F(WndLoadingOnEngine, OneAssetPerUpdateThenItClosesAndStartsTheActivity)
{
    WndLoading* window = OpenLoading();
    ASSERT_NE(window, nullptr);
    window->LoadLevelAssets("meadow", 2, true);
    ASSERT_EQ(Names(*window), (std::vector<std::string>{"common/one", "level/two", "level/three"}));
    // The count of asset maps is taken before loading. After the close it must be no greater, so
    // the window's map becomes current without leaving extra maps behind.
    const size_t maps = BaseGame::Instance()->GetAssetMaps().GetCount();
    // Each update loads one of the three names and returns true. The count goes 1, 2, 3 and the
    // bar's fraction 1/3, 2/3, 1.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(window->Update());
        EXPECT_EQ(window->GetLoadedCount(), i);
        EXPECT_FLOAT_EQ(window->GetProgressBar().GetFraction(), i / 3.0f);
    }
    EXPECT_EQ(Manager().GetCurrentActivity(), nullptr);
    // The map is taken while the window still exists, to compare it with the current map once the
    // window has closed.
    TAssetMap* map = window->GetAssetMap();
    // With nothing left to load, the fourth update returns false. The activity starts only after
    // that, as the null check above shows.
    EXPECT_FALSE(window->Update()) << "the fourth update closes";
    mEngine.Step(16);
    EXPECT_EQ(Windows().GetTopModal()->FindChild<WndLoading>("WndLoading"), nullptr);
    BaseActivity* activity = Manager().GetCurrentActivity();
    ASSERT_NE(activity, nullptr);
    TString key;
    int32_t level = 0;
    int32_t sub = 0;
    ASSERT_TRUE(Manager().GetActivityRecord(activity, key, level, sub));
    EXPECT_EQ(std::string(key.CStr()), "meadow");
    // The started activity's sub number is the 2 that LoadLevelAssets was given.
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(BaseGame::Instance()->GetAssetMaps().GetCurrent(), map);
    EXPECT_LE(BaseGame::Instance()->GetAssetMaps().GetCount(), maps);
    EXPECT_NE(Windows().GetTopModal()->FindChild("game"), nullptr) << "the game window opened";
}

TEST_F(WndLoadingOnEngine, AMiniGameOpenedThroughATransitionLeadsIntoTheLevel)
{
    WndTransition* transition = StartTransitionSwapToModal("wndloading.lua");
    ASSERT_NE(transition, nullptr);
    // The callback loads TestMiniGame 1 without the common script. Its last flag comes back as the
    // minigame's GetContinueToLevel.
    transition->SetAfterOpen(
        std::make_unique<TransitionAssetLoaderCallback>("TestMiniGame", 1, false, true));
    ASSERT_TRUE(mEngine.StepUntil([this] { return Manager().GetCurrentActivity() != nullptr; }));
    auto* minigame = KindCast<TestMiniGame>(Manager().GetCurrentActivity());
    ASSERT_NE(minigame, nullptr);
    EXPECT_TRUE(minigame->GetContinueToLevel());
    EXPECT_EQ(Global("ran"), "minigame,minigame1,");
    // Once its play ends, the minigame hands over to a loading window, which loads the
    // player's highest level and starts it in the minigame's place.
    const TString highest = Manager().GetLevelKey(0);
    ASSERT_GT(highest.Length(), 0);
    // Each step closes any ready, time-up or results dialog and ends a started minigame early. It
    // stops once an activity that is not the minigame is current.
    ASSERT_TRUE(mEngine.StepUntil([this] {
        // The player reads the ready message, the time-up note and the results and
        // closes them.
        const std::string top = TopDialog();
        if (top == "wndmessage" || top == "wndtimeup" || top == "wndteststats")
            CloseTopDialog();
        BaseActivity* current = Manager().GetCurrentActivity();
        auto* playing = KindCast<TestMiniGame>(current);
        if (playing != nullptr && playing->IsPlayStarted())
            playing->EndPlayEarly();
        return current != nullptr && playing == nullptr;
    }));
    TString key;
    int32_t level = -1;
    int32_t sub = -1;
    ASSERT_TRUE(Manager().GetActivityRecord(Manager().GetCurrentActivity(), key, level, sub));
    EXPECT_EQ(std::string(key.CStr()), std::string(highest.CStr()));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(Manager().GetActivityCount(), 1u) << "the minigame is gone";
    // After the minigame's tags, the tags of the common and level scripts show that the level's
    // asset scripts ran too.
    EXPECT_NE(Global("ran").find("common,level,"), std::string::npos) << Global("ran");
}

TEST_F(WndLoadingOnEngine, LoadAssetsFromScriptAfterTheWindowWentAddsNothing)
{
    WndLoading* window = OpenLoading();
    ASSERT_NE(window, nullptr);
    // The window is popped before its first update, so it never finishes and starts no activity.
    Windows().PopModal();
    mEngine.Step(16);
    EXPECT_EQ(Manager().GetCurrentActivity(), nullptr) << "a window popped before it finished";
    // With no loading window open, the call only writes the log line and adds no name.
    mEngine.WindowScript().DoLuaString("LoadAssetsFromScript { 'late' }");
    EXPECT_NE(mEngine.Log().find("LoadAssetsFromScript without a loading window"),
              std::string::npos);
}

} // namespace
