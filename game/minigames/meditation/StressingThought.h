#pragma once

// A stressing thought: born inside the play area or on its top, left or right edge
// (ThoughtBirthArea), it wanders, hunts the nearest relaxing thought within its vision,
// and eats it (the heroine drops to the ground); a first-generation thought then breeds
// a new one where its prey was. Losing its prey it waits a random time between its
// waiting times, then wanders again.
//
// Only the destroying hit is a catch (a weaker hit answers false, so the press goes on to
// whatever lies beneath): its age picks the catch window (CatchIntervals), whose points,
// scaled by the heroine's height before her lift, raise the relaxed level; the score
// counts the catch and a popup with the window's label and the points rises 25 px a
// second from the spot and fades over 700 ms. The thought stays listed, invisible, until
// both the popup and its dying effect are gone.
//
// Ages and waits are measured on the world's clock (the window on top), so a dialog
// above the game stops them. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/ai/StateMachine.h"
#include "game/minigames/meditation/JadeThought.h"
#include "game/minigames/meditation/StressingThoughtParams.h"

#include <cstdint>
#include <memory>

class TTextLayout;

namespace YOLT::SpaMeditation {

class BaseRelaxingThought;

class StressingThought : public JadeThought
{
public:
    static constexpr const char* kDyingEffect =
        "level/meditation/texture/relaxing_dying_particle.lua";
    static constexpr const char* kDyingTextureLine = "textureName = 'wrong_particle'";
    static constexpr const char* kEatSound = "audio/sfx/meditation/med_idea_eat.ogg";
    static constexpr const char* kPopupFont = "fonts/arial_rounded.mvec";
    static constexpr unsigned kPopupLineHeight = 30;
    static constexpr int kPopupBoxWidth = 800;
    static constexpr int kPopupBoxHeight = 600;
    static constexpr uint32_t kPopupMs = 700;
    static constexpr float kPopupRise = 25.0f; // pixels per second
    static constexpr float kPopupMargin = 45.0f;
    static constexpr int kZLayer = 1;

    StressingThought(MeditationWorld& world, const StressingThoughtParams& params);
    ~StressingThought() override;

    void Step(float dt) override;
    bool OnMouseDown(const TVec2& point) override;
    void PostDraw() override;

    // The nearest relaxing thought that takes input within its vision (the earliest
    // listed on ties), kept as its prey; null when there is none.
    BaseRelaxingThought* FindPrey();
    // The prey while it still takes input; otherwise it is forgotten: null.
    BaseRelaxingThought* GetPrey();
    void SteerToPrey(const BaseRelaxingThought& prey);
    // Drops thought as its prey (it leaves the play).
    void ForgetPrey(const BaseRelaxingThought* thought)
    {
        if (mPrey == thought)
            mPrey = nullptr;
    }

    void ShowPopup(int32_t points, const TString& label);
    void ClearPopupLineHeight();

    // ---- what its states do ----
    void PlaceAtBirth();
    // Chasing: after its prey, eating it when they touch; without one, waiting.
    void Chase();
    void StartEating();
    void Eat();
    void StopEating();
    void StartDying();
    void EndDyingWhenDone();

    Core::StateMachine<StressingThought>& GetStateMachine() { return *mStateMachine; }
    const StressingThoughtParams& GetParams() const { return mParams; }
    void SetBred(bool bred) { mBred = bred; }
    bool IsBred() const { return mBred; }
    uint32_t GetWaitingTime() const { return mWaitingTime; }
    uint32_t GetAgeMs() const;
    bool IsPopupShowing() const { return mPopupShowing; }
    TString GetPopupText() const;
    const TVec3& GetPopupPosition() const { return mPopupPosition; }
    float GetPopupAlpha() const { return mPopupAlpha; }
    bool IsRetired() const { return mRetiredFromList; }

protected:
    void DetachEffects() override;

private:
    static Look MakeLook(const StressingThoughtParams& params);
    void UpdatePopup(float dt);

    StressingThoughtParams mParams;
    BaseRelaxingThought* mPrey = nullptr;
    bool mBred = false;
    float mVisionSquared;
    uint32_t mWaitStartMs = 0;
    uint32_t mWaitingTime = 0;
    float mEatEnd = 0.0f;
    bool mWaitStarted = false;
    std::unique_ptr<Core::StateMachine<StressingThought>> mStateMachine;
    uint32_t mLifeStartMs = 0; // birth, later the popup's start
    uint32_t mCaughtAgeMs = 0; // the age when caught (the life clock paused)
    bool mCaught = false;
    std::unique_ptr<TTextLayout> mPopup;
    bool mPopupShowing = false;
    TVec3 mPopupPosition;
    float mPopupAlpha = 1.0f;
    std::unique_ptr<TLuaParticleSystem> mDyingParticles; // from the world
    bool mRetiredFromList = false;
};

} // namespace YOLT::SpaMeditation
