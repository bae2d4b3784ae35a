#pragma once

// The level selector test's starting minigame: nothing to play and no results window; its
// short countdown runs out and, when it opened a level, the level reached follows. The
// test registers it under the catalogue's warm-up names (newlevels/assets) and counts
// the warm-ups made.

#include "game/core/activity/ActivityRegistry.h"
#include "game/core/activity/BaseMiniGame.h"

#include <memory>

namespace YOLT::Velmora {

class WarmUpMiniGame : public Core::Identified<Core::BaseMiniGame, "WarmUpMiniGame">
{
public:
    // Warm-ups made since the last Register.
    static inline int sMade = 0;

    // Every catalogue name it plays under.
    static void Register()
    {
        sMade = 0;
        for (const char* name : {"WarmUpA", "WarmUpB", "WarmUpD"}) {
            Core::ActivityRegistry::Instance().Register(name, [] {
                ++sMade;
                return std::make_unique<WarmUpMiniGame>();
            });
        }
    }

    void ResetGame() override {}
    TString GetStatsWindowScript() const override { return TString(); }
};

} // namespace YOLT::Velmora
