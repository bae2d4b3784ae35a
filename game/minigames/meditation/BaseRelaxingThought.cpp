/*
 * Runs a relaxing thought through its life with a state machine whose states call back into the
 * methods here. The constructor enters the birth state. Step moves and spins the thought, and
 * switches it to old age once its death time has passed. A destroying click or being eaten
 * switches it to dying. Old age ends on a timer and dying ends when its particle effect is done;
 * either way the thought is marked dead and retired.
 */
#include "game/minigames/meditation/BaseRelaxingThought.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"
#include "game/minigames/meditation/RelaxingBorningState.h"
#include "game/minigames/meditation/RelaxingDyingOldAgeState.h"
#include "game/minigames/meditation/RelaxingDyingState.h"
#include "game/minigames/meditation/ThoughtSpawner.h"

namespace YOLT::SpaMeditation {

JadeThought::Look BaseRelaxingThought::MakeLook(const ThoughtParams& params)
{
    Look look;
    look.texture = params.texture;
    look.chosenTexture = params.chosenTexture;
    look.speed = params.speed;
    look.rotSpeed = params.rotSpeed;
    look.toughness = params.toughness;
    look.wanderRadius = params.wanderRadius;
    look.collisionRadius = params.collisionRadius;
    look.clickedSound = params.clickedSound;
    look.deadSound = params.deadSound;
    look.clickScale = params.scale;
    look.clickedParticleSystem = params.clickedParticleSystem;
    return look;
}

BaseRelaxingThought::BaseRelaxingThought(MeditationWorld& world, const ThoughtParams& params)
    : JadeThought(world, MakeLook(params)),
      mStateMachine(std::make_unique<Core::StateMachine<BaseRelaxingThought>>(*this)),
      mParams(params)
{
    mStateMachine->ChangeState(&RelaxingBorningState::Instance());
    world.GetSpawner().StartRelaxingBirthClock();
}

BaseRelaxingThought::~BaseRelaxingThought() = default;

void BaseRelaxingThought::Step(float dt)
{
    JadeThought::Step(dt);
    // Only the thought's own sprite turns. Its pictures sit at the wander radius as its children,
    // so they circle its point.
    mStateMachine->Update();
    TMat3 matrix = GetSprite()->GetMatrix();
    matrix.Rotate(GetRotSpeed() * dt);
    GetSprite()->SetMatrix(matrix);
    // mDeathTime stays 0 until PlaceAtBirth sets it. The flags keep a clicked or eaten thought
    // dying instead of aging, and stop old age from being entered again on every step.
    if (mDeathTime <= static_cast<float>(mWorld.GetActivity().GetTimeMs()) && !mDying &&
        !mOldAgeStarted) {
        mStateMachine->ChangeState(&RelaxingDyingOldAgeState::Instance());
        mOldAgeStarted = true;
    }
}

bool BaseRelaxingThought::OnMouseDown(const TVec2& point)
{
    if (!Hit(point))
        return false;
    // Hit has already spent one toughness. At 0 that hit was the destroying one, so the thought
    // starts dying.
    if (GetToughnessLeft() == 0)
        mStateMachine->ChangeState(&RelaxingDyingState::Instance());
    return true;
}

void BaseRelaxingThought::PlaceAtBirth()
{
    TMersenneTwister random;
    random.Seed(mWorld.GetSpawner().ReadRelaxingBirthClock());
    TVec3 at = DrawPoint(random);
    MeditatingJade* jade = mWorld.GetJade();
    // draws counts the first point, so at most kMostBirthDraws points are tried. The last one is
    // kept even when it lies on the heroine, and with no heroine the first is kept.
    for (int draws = 1;
         jade != nullptr && jade->Contains(TVec2(at.x, at.y)) && draws < kMostBirthDraws; ++draws)
        at = DrawPoint(random);
    SetPosition(at);
    // For example, a thought born at 12000 ms with age 5000 enters old age on the first step at or
    // after 17000 ms.
    mDeathTime = static_cast<float>(mWorld.GetActivity().GetTimeMs()) + mParams.age;
}

void BaseRelaxingThought::StartOldAge()
{
    mOldAgeEnd = static_cast<float>(mWorld.GetActivity().GetTimeMs()) + mParams.dyingOldAgeTime;
    SetInputEnabled(false);
    HideStaticPicture();
    PlayDie();
}

void BaseRelaxingThought::EndOldAgeWhenDue()
{
    if (static_cast<float>(mWorld.GetActivity().GetTimeMs()) < mOldAgeEnd)
        return;
    mDead = true;
    Retire();
}

void BaseRelaxingThought::StartDying()
{
    // Ending an earlier burst first means at most one dying effect is held.
    if (mDyingParticles)
        mWorld.EndEffect(std::move(mDyingParticles));
    mDyingParticles = mWorld.StartEffect(kDyingEffect, TString(), GetPosition());
    mDying = true;
    HideStaticPicture();
}

void BaseRelaxingThought::EndDyingWhenDone()
{
    // The thought is hidden on every call while it waits. A null effect, one that did not load,
    // counts as done, so the thought retires at once.
    SetVisible(false);
    if (!mDyingParticles || !mDyingParticles->IsDone())
        return;
    mDead = true;
    Retire();
}

void BaseRelaxingThought::BeEaten()
{
    SetInputEnabled(false);
    mStateMachine->ChangeState(&RelaxingDyingState::Instance());
}

void BaseRelaxingThought::DetachEffects()
{
    JadeThought::DetachEffects();
    if (mDyingParticles)
        mWorld.EndEffect(std::move(mDyingParticles));
}

} // namespace YOLT::SpaMeditation
