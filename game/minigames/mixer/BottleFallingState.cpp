/*
 * Drives a filled bottle's fall: Enter sets its first bounce speed, and each step accelerates it,
 * handles floor contacts and hands it to the stack state once it rests.
 */
#include "game/minigames/mixer/BottleFallingState.h"

#include "game/minigames/mixer/Band.h"
#include "game/minigames/mixer/Bottle.h"
#include "game/minigames/mixer/BottleStackState.h"

namespace YOLT::MixerMinigame {

void BottleFallingState::Enter(Bottle& bottle)
{
    const ConveyorBeltConfig& config = bottle.GetBand().GetConfig();
    const float floorY = bottle.GetFloorY();
    // The guard also keeps the division from using a zero slideFinalPosY. Example: floorY 300,
    // slideFinalPosY 600, bottleUpSpeed -400 gives a first bounce of -200.
    const bool scaled = floorY > 0.0f && config.slideFinalPosY > 0.0f;
    bottle.SetBounceSpeed(scaled ? floorY * config.bottleUpSpeed / config.slideFinalPosY : 0.0f);
}

void BottleFallingState::Execute(Bottle& bottle)
{
    const ConveyorBeltConfig& config = bottle.GetBand().GetConfig();
    const float dt = bottle.GetStepDt();
    float speed = bottle.GetSpeed() + config.bottleAcceleration * dt;
    float y = bottle.GetY() + speed * dt;
    bool resting = false;
    // A step that would reach or pass the floor lands on it and leaves with the bounce speed.
    if (bottle.GetFloorY() <= y) {
        y = bottle.GetFloorY();
        speed = bottle.GetBounceSpeed();
        bottle.CountFloorContact();
        const float next = bottle.GetBounceSpeed() + config.bottleUpSpeedIncreaseRate;
        // Example: bounce -200, increase 150: the first contact bounces at -200 (next -50), the
        // second at -50 (next 100), which is not below 0, so the bottle rests.
        resting = next >= 0.0f;
        bottle.SetBounceSpeed(resting ? config.bottleUpSpeed : next);
    }
    bottle.SetY(y);
    bottle.SetSpeed(speed);
    if (resting)
        bottle.GetStateMachine().ChangeState(&BottleStackState::Instance());
}

} // namespace YOLT::MixerMinigame
