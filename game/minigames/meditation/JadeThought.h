#pragma once

// A thought of the meditation minigame: an entity of the main layer whose own sprite is
// empty and whose pictures (an animated texture playing "Idle", "Die" when it dies, and a
// static picture over it) circle its position at the wander radius, so a spinning thought
// swirls about its point. Position, collisions and placement always use that point.
//
// It drifts toward its wander target at its speed (SteerToTarget picks a new target
// within the play area, above the bottom margin, once it is there); each hit scales it by
// the click scale and costs one of its toughness (0 counts as 1); the destroying hit
// switches its input off, plays the dead sound and "Die"; any other hit plays the clicked
// sound and its click effect. Subclasses add what a hit means.
//
// Wander targets come from a generator seeded with the time, so two thoughts that pick in
// the same millisecond pick the same point and the game's generator is not advanced. A
// thought without its animated picture measures 0 x 0. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/entity/MovableEntity.h"

#include <cstdint>
#include <memory>

class TAnimatedSprite;
class TMersenneTwister;
class TSound;

namespace YOLT::SpaMeditation {

class MeditationWorld;

class JadeThought : public Core::MovableEntity
{
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kDie = "Die";
    static constexpr uint32_t kAreaWidth = 800;
    static constexpr uint32_t kAreaHeight = 600;

    struct Look
    {
        TString texture;
        TString chosenTexture;
        float speed = 0.0f;
        float rotSpeed = 0.0f;
        int32_t toughness = 0;
        float wanderRadius = 0.0f;
        float collisionRadius = 0.0f;
        TString clickedSound;
        TString deadSound;
        float clickScale = 1.0f;
        TString clickedParticleSystem;
    };

    JadeThought(MeditationWorld& world, const Look& look);
    ~JadeThought() override;

    void Update() override;
    // One step of dt seconds (what Update does after measuring dt).
    virtual void Step(float dt);
    bool OnMouseDown(const TVec2& point) override;

    // Whether the two thoughts' collision circles touch.
    bool Collides(const JadeThought& other) const;
    void PickWanderTarget();
    void SteerToTarget();
    // Takes the thought out of play: its effects leave the foreground and its removal
    // from the main layer is queued.
    void Retire();

    // Half the animated picture's size (0 without one).
    float GetHalfWidth() const;
    float GetHalfHeight() const;
    // A point drawn in the play area for a thought of this size, above the bottom margin:
    // two 53-bit reals of random, x first.
    TVec3 DrawPoint(TMersenneTwister& random) const;

    uint32_t GetToughness() const { return mToughness; }
    uint32_t GetToughnessLeft() const { return mToughnessLeft; }
    const TVec3& GetWanderTarget() const { return mWanderTarget; }
    const TVec3& GetDirection() const { return mDirection; }
    float GetCollisionRadius() const { return mCollisionRadius; }
    float GetRotSpeed() const { return mRotSpeed; }
    float GetClickScale() const { return mClickScale; }
    Core::Entity* GetAnimatedPicture() const { return mAnimatedPicture; }
    Core::Entity* GetStaticPicture() const { return mStaticPicture; }
    MeditationWorld& GetWorld() const { return mWorld; }
    void SetDirection(const TVec3& direction) { mDirection = direction; }
    // The pictures, "Die" on the world's clock.
    void PlayDie();
    void HideStaticPicture();

protected:
    // The base hit: false when the point misses or input is off.
    bool Hit(const TVec2& point);
    void SpawnClickEffect();
    // The thought's own effects, taken out of the foreground when it retires.
    virtual void DetachEffects();

    MeditationWorld& mWorld;

private:
    uint32_t mToughness;
    uint32_t mToughnessLeft;
    TVec3 mWanderTarget;
    Core::Entity* mAnimatedPicture = nullptr; // children of this entity
    Core::Entity* mStaticPicture = nullptr;
    std::shared_ptr<TAnimatedSprite> mAnimation;
    float mRotSpeed;
    float mCollisionRadius;
    TVec3 mDirection;
    TString mClickedSound;
    TString mDeadSound;
    float mClickScale;
    std::unique_ptr<TLuaParticleSystem> mClickParticles; // the latest burst, from the world
    TString mClickParticlesName;
    bool mRetired = false;
};

} // namespace YOLT::SpaMeditation
