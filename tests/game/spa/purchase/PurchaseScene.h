#pragma once

// The purchase tests' scene: the spa harness with the game's own purchase window scripts
// and strings, a small shop level ("bare", the catalogue's third level, whose script the
// scene writes) and an upgrade catalogue the test gives as "level/upgrades.lua". Its
// room holds, on the fixture floor, with 60 x 60 pictures for every state:
//   "Chair"     a waiting chair the player owns (node 1)
//   "NewChair"  a waiting chair for sale (UpgradeState "not", node 2)
//   "Table"     a massage table (node 5)
//   "Jade"      the heroine (rest node 4)
//   "Janitor"   a helper to hire (UpgradeState "not", rest node 0)
// The window script runs the dialog loop, so DoModal opens dialogs.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TPoint.h"
#include "tests/game/spa/support/SpaHarness.h"

#include <string>
#include <utility>
#include <vector>

class TModalWindow;
class TWindow;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class BaseLevel;
class UpgradeActivity;

namespace Testing {

class PurchaseScene
{
public:
    static constexpr const char* kLevel = "bare";
    // The shop's place as "level/upgrades.lua" counts it (from 1).
    static constexpr int kScriptLevel = 3;
    static constexpr int kPictureSize = 60;

    // Starts the harness with upgrades as the catalogue and money in the player's record,
    // then the shop level's first day (sublevel). False on a failure.
    // extra: more content files (path below assets/, text).
    bool Start(const std::string& upgrades, float money, int32_t sublevel = 0,
               const std::vector<std::pair<std::string, std::string>>& extra = {});
    // Starts the shop level again (the next day) in the same game.
    bool StartDay(int32_t sublevel);

    SpaHarness& Harness() { return mHarness; }
    BaseLevel* Level() const { return mLevel; }
    // The purchase mode in front of the level, or null.
    static UpgradeActivity* Mode();
    // The level's entity of that name, or null.
    Core::Entity* Find(const TString& name) const;
    // A screen point inside the entity's picture (the middle of its bounds).
    static TPoint Inside(const Core::Entity& entity);
    TModalWindow* TopModal();
    // The window of that name and class anywhere below the top modal window, or null.
    TWindow* FindOnTop(const TString& name);
    float Money() const;

private:
    SpaHarness mHarness;
    BaseLevel* mLevel = nullptr;
};

} // namespace Testing
} // namespace YOLT::Velmora
