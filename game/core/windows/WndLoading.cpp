/*
 * Loads an activity's assets one per animation step, then hands over to the activity. The
 * constructor pushes a fresh asset map and publishes the Lua callback that fills mNames.
 * LoadLevelAssets runs the asset scripts, which call back into AddAssetsFromScript. Update then
 * loads one name per step into that map, moves the progress bar, and pops the top modal window
 * after the last name. The destructor starts the activity only when mFinished is set. A failed
 * list sets mRefused, which sends Update to UpdateRefused instead: that releases the map and ends
 * the current activity.
 */
#include "game/core/windows/WndLoading.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/core/windows/WndTransition.h"

namespace YOLT::Core {

namespace {

// The platform's asset manager, handed to sound loading and to script runs; null when there is no
// platform.
TAssetManager* CodeCache()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? &platform->GetAssetManager() : nullptr;
}

} // namespace

WndLoading::WndLoading()
    : mProgressBar(
          std::make_unique<ProgressBar>(TString(), ProgressBar::FillDirection::LeftToRight))
{
    mProgressBar->SetMin(0.0f);
    // mLifeline ties the published function to this window; once the window is gone, a call only
    // writes the log line.
    ScriptPublisher(WindowScript::GetState(), *this, mLifeline)
        .AddOrLog<&WndLoading::AddAssetsFromScript>(
            "LoadAssetsFromScript", "windows: loading: %s without a loading window; ignored");
    // The map exists before any asset script runs. StartActivity hands it to the activity, or
    // UpdateRefused releases it.
    if (BaseGame* game = BaseGame::Instance())
        mAssetMap = &game->GetAssetMaps().PushNew();
}

WndLoading::~WndLoading()
{
    // mFinished is set only after the last asset, so a window deleted partway through starts
    // nothing.
    if (mFinished)
        StartActivity();
}

void WndLoading::StartActivity()
{
    // The game window's script runs before the old activities are popped and the new one started.
    RunDoModal("wndgame.lua");
    BaseGame* game = BaseGame::Instance();
    ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
    if (activities == nullptr) {
        TraceLog("windows: loading: no activity manager; %s is not started", mKey.CStr());
        return;
    }
    // Every running activity is popped, so the new one starts on an empty activity stack.
    while (activities->GetCurrentActivity() != nullptr)
        activities->PopActivity();
    activities->StartActivity(mKey, mNumber, mAssetMap, mContinue);
    // Once the new activity holds mAssetMap, the oldest map on the game's stack is released.
    game->GetAssetMaps().ReleaseOldest();
}

int WndLoading::AddAssetsFromScript(lua_State* L)
{
    // Reads the table at Lua stack index 1 and returns no values to Lua.
    mNames.AddFromScript(L, 1);
    return 0;
}

void WndLoading::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    StartAnim(kPeriodMs, true, true, false);
    mProgressBar->LoadTextures(style.GetString("progBarImage", TString()));
    mProgressBar->SetPosition(TVec3{static_cast<float>(style.GetNumber("progBarX", 0.0)),
                                    static_cast<float>(style.GetNumber("progBarY", 0.0)), 0.0f});
}

void WndLoading::Draw()
{
    TRenderer* renderer = TRenderer::Get();
    if (renderer == nullptr)
        return;
    // End2d is called only when this call began the 2D pass, so a pass someone else opened stays
    // open.
    const bool began = renderer->Begin2d();
    mProgressBar->Draw(DrawState());
    mProgressBar->PostDraw();
    if (began)
        renderer->End2d();
}

bool WndLoading::Update()
{
    if (mRefused)
        return UpdateRefused();
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr)
        manager->Invalidate();
    const std::vector<TString>& names = mNames.GetNames();
    // An empty list ends here at the first step. Returning false ends the animation.
    if (mNextIndex >= static_cast<int>(names.size())) {
        TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
        mFinished = true;
        if (top != nullptr)
            manager->DoPopModal(top->GetName());
        return false;
    }
    // The index is read before the increment. With 3 names, the steps load 0, 1 and 2, the bar
    // reads 1/3, 2/3 and 3/3, and the fourth step finishes.
    LoadAsset(names[static_cast<size_t>(mNextIndex)]);
    ++mNextIndex;
    // The maximum follows the current count of names at each step.
    mProgressBar->SetMax(static_cast<float>(names.size()));
    mProgressBar->SetValue(static_cast<float>(mNextIndex));
    return true;
}

void WndLoading::LoadAsset(const TString& name)
{
    if (mAssetMap == nullptr)
        return;
    // A non-sound name goes into the map by name alone, and the map loads it by its kind.
    if (!AssetNameList::IsSoundName(name)) {
        mAssetMap->AddAsset(name);
        return;
    }
    // The name's category picks the volume group. A sound that fails to load adds nothing to the
    // map.
    const int group = SoundTypeMap::Instance().GetGroup(mNames.GetCategory(name));
    if (std::shared_ptr<TSound> sound = TSound::Get(CodeCache(), name, true, group))
        mAssetMap->AddAsset(name, sound);
}

void WndLoading::LoadLevelAssets(const TString& key, int32_t number, bool includeCommon)
{
    // Key and number are kept even when nothing loads, because StartActivity uses them.
    mKey = key;
    mNumber = number;
    BaseGame* game = BaseGame::Instance();
    ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
    const ActivityInfo* info = activities != nullptr ? activities->FindActivityInfo(key) : nullptr;
    TScript* script = WindowScript::Get();
    // An unknown key or a missing script refuses nothing: the names stay empty, so the first
    // Update finishes.
    if (info == nullptr || script == nullptr) {
        TraceLog("windows: loading: %s is no activity of the catalogue; nothing to load",
                 key.CStr());
        return;
    }
    const TString main = info->script + "_asset.lua";
    // Without the main list, nothing runs and nothing is refused.
    if (!FileExists(main))
        return;
    // The checks stop at the first failure: the common list runs only with includeCommon, and the
    // numbered list is optional. With script S and number 2, the lists are the common one,
    // S_asset.lua and S2_asset.lua.
    mRefused =
        (includeCommon && !RunAssetList(*script, kCommonAssets, true)) ||
        !RunAssetList(*script, main, true) ||
        !RunAssetList(*script, info->script + TString::Printf("%i", number) + "_asset.lua", false);
}

bool WndLoading::RunAssetList(TScript& script, const TString& path, bool required) const
{
    // A missing optional list counts as success and writes no log line.
    if (!FileExists(path)) {
        if (required)
            TraceLog(kListMissingLog, path.CStr(), mKey.CStr());
        return !required;
    }
    if (script.RunScript(path, CodeCache()))
        return true;
    TraceLog(kListFailedLog, path.CStr(), mKey.CStr());
    return false;
}

bool WndLoading::UpdateRefused()
{
    // After going back once, the animation ends.
    if (mWentBack)
        return false;
    // The fade that opened this screen ends first: the way back is a fade of its own.
    if (WndTransition::IsTransitionActive())
        return true;
    // Set before the null check, so the way back is tried only once.
    mWentBack = true;
    BaseGame* game = BaseGame::Instance();
    if (game == nullptr)
        return false;
    if (mAssetMap != nullptr) {
        // Clearing the pointer makes any later LoadAsset add nothing.
        game->GetAssetMaps().Release(*mAssetMap);
        mAssetMap = nullptr;
    }
    game->EndCurrentActivity();
    return false;
}

} // namespace YOLT::Core
