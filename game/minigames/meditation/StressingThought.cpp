/*
 * Drives one stressing thought through its states and its catch popup. Each Step runs the base
 * movement, then the state machine, whose states call back into PlaceAtBirth, Chase, Eat and the
 * dying methods, and then the popup. A catch freezes the thought's age, scores it through the
 * world's catch windows, and starts both the dying effect and the popup. The thought leaves the
 * spawner only after both are over. mLifeStartMs holds the birth time until the popup starts, and
 * the popup's start time after that.
 */
#include "game/minigames/meditation/StressingThought.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/graphics/text/TTextLayout.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"
#include "game/minigames/meditation/StressingBorningState.h"
#include "game/minigames/meditation/StressingDyingState.h"
#include "game/minigames/meditation/StressingEatingState.h"
#include "game/minigames/meditation/StressingWanderingState.h"
#include "game/minigames/meditation/ThoughtBirthArea.h"
#include "game/minigames/meditation/ThoughtSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace YOLT::SpaMeditation {

JadeThought::Look StressingThought::MakeLook(const StressingThoughtParams& params)
{
    Look look;
    look.texture = params.texture;
    look.chosenTexture = params.chosenTexture;
    look.speed = params.speed;
    look.rotSpeed = params.rotSpeed;
    look.toughness = params.toughness;
    look.wanderRadius = 0.0f;
    look.collisionRadius = params.radius;
    look.clickedSound = params.clickedSound;
    look.deadSound = params.deadSound;
    look.clickScale = params.scale;
    look.clickedParticleSystem = params.clickedParticleSystem;
    return look;
}

StressingThought::StressingThought(MeditationWorld& world, const StressingThoughtParams& params)
    : JadeThought(world, MakeLook(params)), mParams(params),
      mVisionSquared(params.vision * params.vision),
      mStateMachine(std::make_unique<Core::StateMachine<StressingThought>>(*this))
{
    mPopup = CreateTextLayout(TString(), kPopupBoxWidth, kPopupBoxHeight, 0, kPopupFont,
                              kPopupLineHeight, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Entering the born state places the thought at once, so the world's spawner must already be
    // reachable at this point.
    mStateMachine->ChangeState(&StressingBorningState::Instance());
    // Negative waits count as 0. With min 1000 and max 3000, NextReal 0.5 gives 1000 + floor(0.5 *
    // 2001) = 2000 ms; unless least is below most, the wait stays 0.
    const int32_t least = std::max(params.minWaitingTime, 0);
    const int32_t most = std::max(params.maxWaitingTime, 0);
    if (least < most)
        mWaitingTime = static_cast<uint32_t>(least) +
                       static_cast<uint32_t>(world.GetActivity().GetRandom().NextReal() *
                                             static_cast<double>(most - least + 1));
    mLifeStartMs = world.GetActivity().GetTimeMs();
    SetZLayer(kZLayer);
}

StressingThought::~StressingThought() = default;

uint32_t StressingThought::GetAgeMs() const
{
    // The frozen catch age is needed after a catch because ShowPopup reuses mLifeStartMs; before a
    // catch, unsigned subtraction gives the elapsed ms even across wraparound.
    return mCaught ? mCaughtAgeMs : mWorld.GetActivity().GetTimeMs() - mLifeStartMs;
}

void StressingThought::PlaceAtBirth()
{
    ThoughtBirthArea& area = mWorld.GetSpawner().GetBirthArea();
    if (area.GetAppearFromBorders()) {
        const TVec2 at = area.PickEdgePoint(mWorld.GetActivity().GetRandom());
        SetPosition(TVec3(at.x, at.y, 1.0f));
    } else {
        area.PlaceInside(*this, mWorld);
    }
}

void StressingThought::Step(float dt)
{
    JadeThought::Step(dt);
    mStateMachine->Update();
    if (mPopupShowing)
        UpdatePopup(dt);
}

void StressingThought::UpdatePopup(float dt)
{
    // Measured from ShowPopup's reset of mLifeStartMs; past 700 ms the popup stops showing, though
    // this last update still moves and fades it.
    const uint32_t t = mWorld.GetActivity().GetTimeMs() - mLifeStartMs;
    if (t >= kPopupMs)
        mPopupShowing = false;
    TRect bounds;
    if (mPopup)
        mPopup->GetBounds(bounds, 1.0f);
    const float width = static_cast<float>(bounds.right);
    // dt is in seconds: at 25 px/s, a 0.04 s frame lifts the popup 1 px.
    mPopupPosition.y -= kPopupRise * dt;
    // Kept 45 px right of the side-panel offset; when its text would pass x 800, it is moved to
    // end 45 px before that.
    const float left = static_cast<float>(mWorld.GetScreenOffset()) + kPopupMargin;
    if (mPopupPosition.x < left)
        mPopupPosition.x = left;
    else if (mPopupPosition.x + width > static_cast<float>(kPopupBoxWidth))
        mPopupPosition.x = static_cast<float>(kPopupBoxWidth) - width - kPopupMargin;
    mPopupPosition.y = std::max(mPopupPosition.y, 0.0f);
    // Linear fade: t = 350 gives alpha 0.5, and t = 700 gives 0.
    mPopupAlpha = std::max(1.0f - static_cast<float>(t) / static_cast<float>(kPopupMs), 0.0f);
    if (mPopup)
        mPopup->SetColor(TColor(1.0f, 1.0f, 1.0f, mPopupAlpha));
}

void StressingThought::PostDraw()
{
    if (!mPopupShowing || !mPopup)
        return;
    const int x = static_cast<int>(mPopupPosition.x);
    const int y = static_cast<int>(mPopupPosition.y);
    mPopup->DrawInRect(TRect(x, y, x + kPopupBoxWidth, y + kPopupBoxHeight), 1.0f, 0, 1.0f);
}

bool StressingThought::OnMouseDown(const TVec2& point)
{
    // Only a hit with no toughness left is a catch; any other press answers false before anything
    // here changes.
    if (!Hit(point) || GetToughnessLeft() > 0)
        return false;
    // Read while mCaught is still false, so GetAgeMs computes the live age; afterwards the age
    // stays frozen.
    mCaughtAgeMs = GetAgeMs();
    mCaught = true;
    mStateMachine->ChangeState(&StressingDyingState::Instance());
    // The window for this age supplies the points, the heroine's lift and the label key.
    const CatchIntervals::Catch caught = mWorld.GetCatchIntervals().Classify(mCaughtAgeMs);
    int32_t points = caught.points;
    if (MeditatingJade* jade = mWorld.GetJade()) {
        jade->OnCatch();
        jade->Lift(caught.lift);
        points = jade->ScaleCatchPoints(points);
    }
    // Content that gives negative points takes nothing away.
    points = std::max(points, 0);
    mWorld.CountCatch();
    mWorld.AddRelaxation(static_cast<float>(points));
    mPopupPosition = GetPosition();
    // An empty key skips the text lookup, which leaves the popup showing just the points.
    const TString label =
        caught.label[0] != '\0' ? mWorld.GetActivity().GetText(caught.label) : TString();
    ShowPopup(points, label);
    return true;
}

void StressingThought::ShowPopup(int32_t points, const TString& label)
{
    char text[256];
    // Label "Good" with 3 points reads "Good +3"; with 0 points the label stands alone.
    if (points != 0)
        std::snprintf(text, sizeof text, "%s +%d", label.CStr(), static_cast<int>(points));
    else
        std::snprintf(text, sizeof text, "%s", label.CStr());
    if (mPopup)
        mPopup->SetText(TString(text));
    mPopupShowing = true;
    mPopupAlpha = 1.0f;
    // Restarts the shared timer so the 700 ms popup counts from now.
    mLifeStartMs = mWorld.GetActivity().GetTimeMs();
}

TString StressingThought::GetPopupText() const
{
    return mPopup ? mPopup->GetText() : TString();
}

void StressingThought::ClearPopupLineHeight()
{
    if (mPopup)
        mPopup->SetLineHeight(0);
}

BaseRelaxingThought* StressingThought::FindPrey()
{
    mPrey = nullptr;
    const std::vector<BaseRelaxingThought*>& relaxing = mWorld.GetSpawner().GetRelaxing();
    if (relaxing.empty())
        return nullptr;
    const TVec3 at = GetPosition();
    const auto distance = [&at](const BaseRelaxingThought& thought) {
        const TVec3 other = thought.GetPosition();
        return (other.x - at.x) * (other.x - at.x) + (other.y - at.y) * (other.y - at.y);
    };
    float best = 0.0f;
    for (BaseRelaxingThought* thought : relaxing) {
        if (!thought->IsInputEnabled())
            continue;
        const float squared = distance(*thought);
        // The first candidate is taken at any distance; later ones replace it only when inside
        // vision and strictly closer, so ties keep the earlier one. With vision² 400, a first at
        // 900 and then a second at 100 ends on the second.
        if (mPrey == nullptr) {
            mPrey = thought;
            best = squared;
        } else if (squared <= mVisionSquared && squared < best) {
            mPrey = thought;
            best = squared;
        }
    }
    // Drops a lone out-of-vision first candidate: 900 against 400 gives null.
    if (best > mVisionSquared)
        mPrey = nullptr;
    return mPrey;
}

BaseRelaxingThought* StressingThought::GetPrey()
{
    if (mPrey != nullptr && !mPrey->IsInputEnabled())
        mPrey = nullptr;
    return mPrey;
}

void StressingThought::SteerToPrey(const BaseRelaxingThought& prey)
{
    const TVec3 at = GetPosition();
    const TVec3 target = prey.GetPosition();
    // An offset of (3, 4) becomes (0.6, 0.8); a zero offset stays zero.
    TVec3 direction(target.x - at.x, target.y - at.y, 0.0f);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.0f) {
        direction.x /= length;
        direction.y /= length;
    }
    SetDirection(direction);
}

void StressingThought::Chase()
{
    if (BaseRelaxingThought* prey = GetPrey()) {
        SteerToPrey(*prey);
        if (Collides(*prey))
            mStateMachine->ChangeState(&StressingEatingState::Instance());
        return;
    }
    const uint32_t now = mWorld.GetActivity().GetTimeMs();
    // The wait starts on the first update without prey and carries over across later updates.
    if (!mWaitStarted) {
        mWaitStartMs = now;
        mWaitStarted = true;
    }
    // A wait of 0 sends the thought wandering in the same update; clearing the flag makes the next
    // chase time a fresh wait.
    if (now - mWaitStartMs >= mWaitingTime) {
        mStateMachine->ChangeState(&StressingWanderingState::Instance());
        mWaitStarted = false;
    }
}

void StressingThought::StartEating()
{
    GetSprite()->SetAlpha(0.5f);
    mEatEnd = static_cast<float>(mWorld.GetActivity().GetTimeMs()) + mParams.eatingTime;
}

void StressingThought::StopEating()
{
    GetSprite()->SetAlpha(1.0f);
    mEatEnd = 0.0f;
}

void StressingThought::Eat()
{
    BaseRelaxingThought* prey = GetPrey();
    if (static_cast<float>(mWorld.GetActivity().GetTimeMs()) < mEatEnd) {
        if (prey != nullptr)
            SteerToPrey(*prey);
        return;
    }
    // The prey is eaten only if it still takes input and touches; either way, wandering follows.
    if (prey != nullptr && Collides(*prey)) {
        mWorld.GetActivity().PlaySound(kEatSound);
        prey->BeEaten();
        if (MeditatingJade* jade = mWorld.GetJade())
            jade->OnThoughtEaten();
        if (!mBred) {
            const TVec3 where = prey->GetPosition();
            // The child appears at the prey's spot; a null from the spawner adds nothing, and
            // marking the child bred keeps its own meals from breeding.
            if (StressingThought* child =
                    mWorld.GetSpawner().AddStressingThought(GetParams(), true)) {
                child->SetBred(true);
                child->SetPosition(TVec3(where.x, where.y, 1.0f));
            }
        }
    }
    mStateMachine->ChangeState(&StressingWanderingState::Instance());
}

void StressingThought::StartDying()
{
    // A dying effect still held goes back to the world before a new one starts.
    if (mDyingParticles)
        mWorld.EndEffect(std::move(mDyingParticles));
    mDyingParticles = mWorld.StartEffect(kDyingEffect, kDyingTextureLine, GetPosition());
    HideStaticPicture();
}

void StressingThought::EndDyingWhenDone()
{
    GetSprite()->SetVisible(false);
    // Retires once, after the effect is done and the popup is gone; a detached effect keeps it
    // from retiring here.
    if (!mDyingParticles || !mDyingParticles->IsDone() || mPopupShowing || mRetiredFromList)
        return;
    mRetiredFromList = true;
    mWorld.GetSpawner().RetireStressing(this);
    Retire();
}

void StressingThought::DetachEffects()
{
    JadeThought::DetachEffects();
    if (mDyingParticles)
        mWorld.EndEffect(std::move(mDyingParticles));
}

} // namespace YOLT::SpaMeditation
