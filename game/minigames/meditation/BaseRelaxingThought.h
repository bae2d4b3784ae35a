#pragma once

// A relaxing thought: born at a random point off the heroine (its generator seeded with
// the time since the spawner's first relaxing thought), it wanders about, spinning, until
// its age is up; then it plays "Die" for its dying time and leaves the play. Destroyed by
// clicks or eaten, it hides and leaves once its dying effect
// ("level/meditation/texture/relaxing_dying_particle.lua") is done; an effect that does
// not load counts as done. `dead` tells the spawner to let it go. Main thread only.

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/ai/StateMachine.h"
#include "game/minigames/meditation/JadeThought.h"
#include "game/minigames/meditation/ThoughtParams.h"

#include <memory>

namespace YOLT::SpaMeditation {

class BaseRelaxingThought : public JadeThought
{
public:
    static constexpr const char* kDyingEffect =
        "level/meditation/texture/relaxing_dying_particle.lua";
    // The most points drawn for a birth place before the last one is taken, on the
    // heroine or not.
    static constexpr int kMostBirthDraws = 15;

    BaseRelaxingThought(MeditationWorld& world, const ThoughtParams& params);
    ~BaseRelaxingThought() override;

    void Step(float dt) override;
    bool OnMouseDown(const TVec2& point) override;

    // ---- what its states do ----
    void PlaceAtBirth();
    void StartOldAge();
    void EndOldAgeWhenDue();
    void StartDying();
    void EndDyingWhenDone();
    // Eaten by a stressing thought: input off, dying.
    void BeEaten();

    Core::StateMachine<BaseRelaxingThought>& GetStateMachine() { return *mStateMachine; }
    const ThoughtParams& GetParams() const { return mParams; }
    bool IsDead() const { return mDead; }
    bool IsDying() const { return mDying; }
    bool HasOldAgeStarted() const { return mOldAgeStarted; }
    float GetDeathTime() const { return mDeathTime; }
    // The burst of its death, from StartDying until its effects are detached; else null.
    const TLuaParticleSystem* GetDyingParticles() const { return mDyingParticles.get(); }

protected:
    void DetachEffects() override;

private:
    static Look MakeLook(const ThoughtParams& params);

    std::unique_ptr<Core::StateMachine<BaseRelaxingThought>> mStateMachine;
    float mDeathTime = 0.0f;
    float mOldAgeEnd = 0.0f;
    std::unique_ptr<TLuaParticleSystem> mDyingParticles; // from the world
    bool mDead = false;
    bool mDying = false;
    bool mOldAgeStarted = false;
    ThoughtParams mParams;
};

} // namespace YOLT::SpaMeditation
