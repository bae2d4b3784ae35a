#pragma once

// A still or animated picture a level script places in the activity's depth-sorted main
// layer: plants, lamps, furniture. It takes no input and keeps no state beyond its
// picture, and stands on the bottom centre of that picture, so the script's "x", "y" is
// the point it stands on.
//
// A texture name that contains ".xml" after its first character names an animation
// (loaded through the texture cache), which plays its "DoAnim" at once; any other name
// is a still picture from the level's asset map. A name that finds nothing
// gives a decoration without a picture, which is still placed.
//
// Lua (entity registry):
//   Decoration{textureName = , x = , y = , EntityName = , UpgradeState = , zLayer = }
//   an empty or missing "textureName" creates nothing.
//
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"

#include <memory>

class TLuaTable;
class TSprite;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::Velmora {

class Decoration : public Core::Identified<Core::Entity, "Decoration">
{
public:
    static constexpr const char* kAnimationMark = ".xml";
    static constexpr const char* kAnimationFunction = "DoAnim";

    // A still picture comes from the host's textures (none without a host).
    Decoration(Core::EntityHost* host, const TString& textureName);

    // The script creator "Decoration" placing it in host (a log line and nothing without
    // one).
    static void CreateFromScript(Core::EntityHost* host, TLuaTable* table);
    // Whether textureName names an animation (".xml" after its first character).
    static bool IsAnimationName(const TString& textureName);

protected:
    // A decoration showing sprite (may be null), anchored at its bottom centre.
    explicit Decoration(std::shared_ptr<TSprite> sprite);

private:
    static std::shared_ptr<TSprite> MakeSprite(Core::EntityHost* host, const TString& textureName);
    void AnchorAtBottomCentre();
};

} // namespace YOLT::Velmora
