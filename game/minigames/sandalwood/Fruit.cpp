/*
 * Moves a fruit straight down using the world's clock: each Move adds the level's y acceleration
 * times the elapsed seconds to the velocity, then moves y by the new velocity.
 */
#include "game/minigames/sandalwood/Fruit.h"

#include "game/core/entity/EntityHost.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"

namespace YOLT::SandalwoodMinigame {

Fruit::Fruit(SandalwoodWorld& world, int32_t variant, const TVec3& start, const TVec3& velocity)
    : Identified(world, ProductId::kFruit, variant, start),
      mLastUpdateMs(world.GetActivity().GetTimeMs())
{
    SetVelocity(velocity);
}

void Fruit::Move()
{
    const uint32_t now = GetWorld().GetActivity().GetTimeMs();
    const float dt = static_cast<float>(now - mLastUpdateMs) / 1000.0f;
    mLastUpdateMs = now;
    TVec3 velocity = GetVelocity();
    // Only y changes. Example: acceleration 300 over 0.02 s adds 6 pixels per second.
    velocity.y += GetWorld().GetAcceleration().y * dt;
    SetVelocity(velocity);
    TVec3 position = GetPosition();
    position.y += velocity.y * dt;
    SetPosition(position);
}

} // namespace YOLT::SandalwoodMinigame
