#pragma once

// The after-open callback of the transition into the loading window: it tells the
// loading window just opened (the child "WndLoading" of the top modal window) which
// activity to load. Nothing without that window.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/core/TTask.h"

#include <cstdint>

namespace YOLT::Core {

class TransitionAssetLoaderCallback final : public TTask
{
public:
    // number: a level's sub-level or a minigame's tier; continueToLevel: the minigame
    // leads into the level afterwards.
    TransitionAssetLoaderCallback(const TString& key, int32_t number, bool includeCommon,
                                  bool continueToLevel)
        : mKey(key), mNumber(number), mIncludeCommon(includeCommon), mContinue(continueToLevel)
    {
    }

    bool DoTask() override;

private:
    TString mKey;
    int32_t mNumber;
    bool mIncludeCommon;
    bool mContinue;
};

} // namespace YOLT::Core
