#pragma once

// The shelf's bin of treatment jars: a decoration whose picture is an animation (from
// the level's asset map) that plays "Idle", or "Glowing" while a treatment
// table waits for the player to pick a jar. The level keeps one (BaseLevel::
// SetTreatmentBin); the stations, the heroine and the jars switch its glow.
//
// Lua (entity registry):
//   TreatmentBin{textureName = , x = , y = , EntityName = , UpgradeState = , zLayer = }
//   an empty or missing "textureName" creates nothing.
//
// Main thread only.

#include "game/spa/decorations/Decoration.h"

class TAnimatedSprite;

namespace YOLT::Velmora {

class SpaFloor;

class TreatmentBin : public Core::Identified<Decoration, "TreatmentBin">
{
public:
    static constexpr const char* kIdleAnimation = "Idle";
    static constexpr const char* kGlowingAnimation = "Glowing";

    // Its animation comes from the host's textures (none without a host).
    TreatmentBin(Core::EntityHost* host, const TString& textureName);

    // The script creator "TreatmentBin": the bin becomes the treatment bin of the day of
    // floor (null: refused with a log line).
    static void CreateFromScript(SpaFloor* floor, TLuaTable* table);

    // Plays "Glowing" or "Idle"; nothing without a picture.
    void Glow();
    void StopGlowing();
    bool IsGlowing() const { return mGlowing; }

private:
    static std::shared_ptr<TSprite> MakeSprite(Core::EntityHost* host, const TString& textureName);
    void Play(const char* animation);

    bool mGlowing = false;
};

} // namespace YOLT::Velmora
