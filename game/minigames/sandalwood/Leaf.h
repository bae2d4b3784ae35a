#pragma once

// A leaf (kind 1): swings from side to side in half swings while it sinks, per update
// (not per second). Each update the tilt angle steps by the increment (whole degrees,
// fractions lost); the swing phase is the tilt angle modulo 180. At phase 0 a new half
// swing starts where the leaf is, the other way round, 60 to 180 pixels wide and
// dipping 20 to 30 pixels. Along a half swing the leaf eases sideways on a cosine and
// dips and rises back; the dip shrinks by 1 % and the whole path sinks one pixel every
// update. The picture tilts by the tilt amplitude times the cosine of the tilt angle.
// Main thread only.

#include "game/core/script/Identified.h"
#include "game/minigames/sandalwood/TreeProduct.h"

namespace YOLT::SandalwoodMinigame {

class Leaf : public Core::Identified<TreeProduct, "Leaf">
{
public:
    // tiltAmplitude and tiltIncrement in degrees (per update); swingAmplitude x: the
    // first half swing's sideways distance (its sign the direction), y: its dip.
    Leaf(SandalwoodWorld& world, int32_t variant, const TVec3& start, float tiltAmplitude,
         float tiltIncrement, const TVec3& swingAmplitude);

    int32_t GetKind() const override { return ProductId::kLeaf; }

    float GetSwingPhase() const { return mSwingPhase; }
    const TVec3& GetSwingAnchor() const { return mSwingAnchor; }
    const TVec3& GetSwingAmplitude() const { return mSwingAmplitude; }

protected:
    void Move() override;

private:
    float mSwingPhase = 0.0f;
    TVec3 mSwingAnchor;
    float mTiltAngle = 0.0f;
    float mTiltAmplitude;
    float mTiltIncrement;
    TVec3 mSwingAmplitude;
};

} // namespace YOLT::SandalwoodMinigame
