#pragma once

// What the dressing screen's pieces (the heroine figure and the palettes) need of the
// activity they are on, beyond what every activity serves (GetActivity: pictures, sounds,
// the player's progress record): the heroine's item glow, and the one way a palette
// dresses the heroine. The activity
// answers; tests give their own. A piece keeps the world it was built with, which must
// outlive it. Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstdint>
#include <memory>

class TTexture;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::CustomizationMinigame {

// The dressing room's scripts, as its pieces' log lines name them.
inline constexpr const char* kDressingScripts = "level/customization/customize";

class CustomizeWorld
{
public:
    virtual ~CustomizeWorld() = default;

    // The activity the pieces live in: its pictures, sounds and the current player's
    // progress record.
    virtual Core::EntityHost& GetActivity() = 0;
    // A white glow around source's outline, shared through the game's glow cache; empty
    // for an empty source.
    virtual std::shared_ptr<TTexture> GetItemGlow(const std::shared_ptr<TTexture>& source) = 0;
    // Puts texture (recoloured; empty: nothing worn) on the heroine as dress item itemId.
    virtual void ApplyItemTexture(int32_t itemId, const std::shared_ptr<TTexture>& texture) = 0;
};

} // namespace YOLT::CustomizationMinigame
