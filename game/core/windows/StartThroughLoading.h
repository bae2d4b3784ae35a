#pragma once

// Starting an activity through the loading window: "wndloading.lua", whose window
// "WndLoading" loads the activity's assets and then starts it (WndLoading.h). Every
// launcher opens it this way: the level selector, the developer start, the level that
// follows a minigame which leads into it (LoadingLevelLauncher) and the tools' sessions.

#include "engine/foundation/core/TString.h"

#include <cstdint>

class TWindow;

namespace YOLT::Core {

struct LoadingOptions
{
    enum class Opening
    {
        FadeSwap,   // through a fade, in the top modal window's place
        FadeAbove,  // through a fade, above the top modal window
        SwapAtOnce, // at once, in the top modal window's place
    };

    static constexpr const char* kLoadingScript = "wndloading.lua";
    static constexpr const char* kLoadingWindowName = "WndLoading";

    Opening opening = Opening::FadeSwap;
    // The spa's common assets too: a day needs them, a minigame does not.
    bool includeCommon = false;
    // A minigame started so leads into the level reached after its results.
    bool continueToLevel = false;
};

// Opens the loading window for the activity key at number (a level's sub-level, a
// minigame's tier). The window that carries the start on: the transition (WndTransition)
// of a fade, the loading window opened at once; null when neither opened (no screen for
// the fade, no window "WndLoading" in "wndloading.lua"), which the caller logs.
TWindow* StartActivityThroughLoading(const TString& key, int32_t number,
                                     const LoadingOptions& options);

} // namespace YOLT::Core
