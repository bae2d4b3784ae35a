/*
 * Moves a flower each update using the world's clock. The constructor picks the sideways
 * direction. Move takes the milliseconds since the last move, applies the level's acceleration to
 * the velocity and then the velocity to the position, and spins the picture by kSpin.
 */
#include "game/minigames/sandalwood/Flower.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"
#include "game/minigames/sandalwood/UniformDraw.h"

namespace YOLT::SandalwoodMinigame {

Flower::Flower(SandalwoodWorld& world, int32_t variant, const TVec3& start, const TVec3& velocity)
    : Identified(world, ProductId::kFlower, variant, start),
      mLastUpdateMs(world.GetActivity().GetTimeMs())
{
    TVec3 drift = velocity;
    // Draws a value and flips the sideways speed when it is above 0.5.
    if (NextUniform(world.GetActivity().GetRandom()) > 0.5f)
        drift.x = -drift.x;
    SetVelocity(drift);
}

void Flower::Move()
{
    const uint32_t now = GetWorld().GetActivity().GetTimeMs();
    // Unsigned subtraction gives the right elapsed time even if the millisecond clock wraps
    // between updates.
    const float dt = static_cast<float>(now - mLastUpdateMs) / 1000.0f;
    mLastUpdateMs = now;
    TVec3 acceleration = GetWorld().GetAcceleration();
    TVec3 velocity = GetVelocity();
    // Sideways acceleration is turned to point the way the flower drifts. Example: acceleration.x
    // 10 with velocity.x -50 over 0.05 s gives -50.5.
    if (velocity.x < 0.0f)
        acceleration.x = -acceleration.x;
    velocity.x += acceleration.x * dt;
    velocity.y += acceleration.y * dt;
    velocity.z += acceleration.z * dt;
    SetVelocity(velocity);
    TVec3 position = GetPosition();
    // Only x and y of the position move; z is carried in the velocity but never applied.
    position.x += velocity.x * dt;
    position.y += velocity.y * dt;
    SetPosition(position);
    TMat3 matrix = GetSprite()->GetMatrix();
    matrix.Rotate(kSpin);
    GetSprite()->SetMatrix(matrix);
}

} // namespace YOLT::SandalwoodMinigame
