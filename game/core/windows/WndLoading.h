#pragma once

// The loading window between the level selector (or a minigame's end) and the start of
// an activity: window type "WndLoading", built by "wndloading.lua", which must name it
// "WndLoading" (the transition that opens it finds it by that name). LoadLevelAssets
// runs the activity's asset scripts, which list what it needs through Lua
// "LoadAssetsFromScript" (AssetNameList); each Update then loads one of those assets into
// a new asset map while a progress bar advances, and after the last one the window pops
// its modal window. Its deletion opens the game window ("wndgame.lua"), ends the running
// activities, starts the activity with the new map and releases the oldest asset map.
//
// The asset scripts of an activity whose script name is S, started at number n (a
// level's sub-level, a minigame's tier): "level/common_assets.lua" (only when asked
// for), S + "_asset.lua", S + n + "_asset.lua"; none runs when S + "_asset.lua" is
// missing. Sound names (".ogg") load as in-memory sounds in their category's volume
// group; any other name loads by its kind.
//
// An asset list that fails (the common list missing when asked for, a list that exists
// but does not run: a syntax error, a folder) refuses the activity with a log line naming
// the file: nothing is loaded or started, the new asset map is released and, once no
// screen transition runs, the player goes back to the level selector as at an activity's
// end (BaseGame::EndCurrentActivity).
//
// Style: "progBarImage" (the bar's pictures are its "_bg" and "_bar"), "progBarX",
// "progBarY". "LoadAssetsFromScript" adds to the newest loading window; once that one
// is gone it adds nothing and says so in the log. Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/AssetNameList.h"

#include <cstdint>
#include <memory>

class TAssetMap;
class TScript;
struct lua_State;

namespace YOLT::Core {

class ProgressBar;

class WndLoading : public TWindowIdentified<WndLoading, TWindow, "WndLoading">
{
public:
    static constexpr const char* kCommonAssets = "level/common_assets.lua";
    static constexpr int kPeriodMs = 4;
    // The asset list, the activity's key.
    static constexpr const char* kListMissingLog =
        "ERROR: windows: loading: %s is missing; %s does not start";
    static constexpr const char* kListFailedLog =
        "ERROR: windows: loading: %s failed; %s does not start";

    // Pushes a new asset map on the game object's stack and publishes
    // "LoadAssetsFromScript".
    WndLoading();
    // Starts the activity (see the top) once the window has loaded everything and popped
    // its modal window; a loading window deleted before (the game ending, its dialog
    // swapped away) starts nothing.
    ~WndLoading() override;

    void Init(const TWindowStyle& style) override;
    void Draw() override;
    // Loads the next asset; pops the modal window after the last. False once it popped
    // (or, refused, once it went back to the level selector).
    bool Update() override;

    // Collects the names of the activity key's assets; nothing for a key that is not in
    // the catalogue. An asset list that fails refuses the activity (see the top).
    void LoadLevelAssets(const TString& key, int32_t number, bool includeCommon);
    // Whether an asset list failed and the activity will not start.
    bool IsRefused() const { return mRefused; }
    // A minigame started from here leads into the level afterwards.
    void SetContinue(bool continueToLevel) { mContinue = continueToLevel; }

    const AssetNameList& GetAssetNames() const { return mNames; }
    AssetNameList& GetAssetNames() { return mNames; }
    int GetLoadedCount() const { return mNextIndex; }
    const ProgressBar& GetProgressBar() const { return *mProgressBar; }
    TAssetMap* GetAssetMap() const { return mAssetMap; }

private:
    // "LoadAssetsFromScript": the table at stack index 1 joins the names to load.
    int AddAssetsFromScript(lua_State* L);
    void LoadAsset(const TString& name);
    void StartActivity();
    // Runs the asset list path; false, with a log line naming it, when it is missing
    // while required or does not run.
    bool RunAssetList(TScript& script, const TString& path, bool required) const;
    // The refused activity's way back; false once it went.
    bool UpdateRefused();

    TString mKey;
    int32_t mNumber = 0;
    bool mContinue = false;
    TAssetMap* mAssetMap = nullptr; // on the game object's stack
    AssetNameList mNames;
    int mNextIndex = 0;
    bool mFinished = false;
    bool mRefused = false;
    bool mWentBack = false;
    std::unique_ptr<ProgressBar> mProgressBar;
    TLifeline mLifeline;
};

} // namespace YOLT::Core
