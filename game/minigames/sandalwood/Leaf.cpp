/*
 * Moves a leaf once per update: the tilt angle steps, the swing phase follows from it, a new half
 * swing is set up whenever that phase is 0, then the leaf is placed on the sinking path and its
 * sprite rotated.
 */
#include "game/minigames/sandalwood/Leaf.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/anim/MatrixAngles.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"
#include "game/minigames/sandalwood/UniformDraw.h"

#include <cmath>

namespace YOLT::SandalwoodMinigame {

namespace {
constexpr float kPi = 3.1415927f;
}

Leaf::Leaf(SandalwoodWorld& world, int32_t variant, const TVec3& start, float tiltAmplitude,
           float tiltIncrement, const TVec3& swingAmplitude)
    : Identified(world, ProductId::kLeaf, variant, start), mSwingAnchor(start),
      mTiltAmplitude(tiltAmplitude), mTiltIncrement(tiltIncrement), mSwingAmplitude(swingAmplitude)
{
}

void Leaf::Move()
{
    // Only whole degrees survive: 350 plus an increment of 15.7 gives 365.7, cut to 365, and
    // modulo 360 that is 5.
    mTiltAngle = static_cast<float>(static_cast<int32_t>(mTiltAngle + mTiltIncrement) % 360);
    mSwingPhase = static_cast<float>(static_cast<int32_t>(mTiltAngle) % 180);
    // A new half swing begins only on an update whose stepped tilt angle is exactly 0 or 180.
    if (mSwingPhase == 0.0f) {
        mSwingAnchor = GetPosition();
        const float size = 60.0f + 120.0f * NextUniform(GetWorld().GetActivity().GetRandom());
        mSwingAmplitude.x = mSwingAmplitude.x >= 0.0f ? -size : size;
        mSwingAmplitude.y = 20.0f + 10.0f * NextUniform(GetWorld().GetActivity().GetRandom());
    }
    // The path sinks before the leaf is placed on it, so that a leaf starting a new half
    // swing on every update still sinks.
    mSwingAnchor.y += 1.0f;
    const float phi = mSwingPhase * kPi / 180.0f;
    TVec3 position = GetPosition();
    // At phase 0 the leaf stands on the anchor, at phase 90 halfway (an x amplitude of -100 puts
    // it at anchor - 50), and near 180 almost the full amplitude away.
    position.x = mSwingAnchor.x + mSwingAmplitude.x * (1.0f - std::cos(phi)) * 0.5f;
    // The doubled angle makes the dip full at phase 90 and back to 0 at phase 180.
    position.y = mSwingAnchor.y + mSwingAmplitude.y * (1.0f - std::cos(2.0f * phi)) * 0.5f;
    SetPosition(position);
    // After 100 updates the dip is about 37 % of its starting size.
    mSwingAmplitude.y *= 0.99f;
    TMat3 matrix = GetSprite()->GetMatrix();
    Core::Tweening::SetMatrixRotation(matrix, mTiltAmplitude * std::cos(mTiltAngle * kPi / 180.0f) *
                                                  kPi / 180.0f);
    GetSprite()->SetMatrix(matrix);
}

} // namespace YOLT::SandalwoodMinigame
