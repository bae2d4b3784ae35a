/*
 * Builds relaxing and stressing thoughts and hands each one to the activity, keeping raw pointers
 * to the living ones in creation order. Relaxing clusters and stressing extras are both sized by a
 * draw from the activity's generator and limited by the caps. Retiring moves a pointer from a
 * living list to mRetired and clears any hunter's hold on a relaxing one. ForgetRetired drops the
 * queue after the activity has deleted those thoughts. Reset and HideAll act on every living
 * thought.
 */
#include "game/minigames/meditation/ThoughtSpawner.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"
#include "game/minigames/meditation/RelaxingThought.h"
#include "game/minigames/meditation/StressingThought.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace YOLT::SpaMeditation {

ThoughtSpawner::ThoughtSpawner(MeditationWorld& world, uint16_t bottomMargin)
    : mWorld(world), mBirthArea(bottomMargin)
{
}

TString ThoughtSpawner::PickTexture(const std::vector<TString>* list, TMersenneTwister& random)
{
    // A null or empty list gives an empty name.
    if (list == nullptr || list->empty())
        return TString();
    // The index is trunc(r * size), clamped to the last entry. For example, with size 3 and r 0.7
    // the index is 2.
    const size_t index =
        std::min(static_cast<size_t>(random.NextReal() * static_cast<double>(list->size())),
                 list->size() - 1);
    return (*list)[index];
}

uint32_t ThoughtSpawner::ReadRelaxingBirthClock() const
{
    // Elapsed time by unsigned subtraction from the stored start.
    return mFirstRelaxingMs ? mWorld.GetActivity().GetTimeMs() - *mFirstRelaxingMs : 0u;
}

void ThoughtSpawner::StartRelaxingBirthClock()
{
    // Only the first call records a start, so later calls leave the clock running.
    if (!mFirstRelaxingMs)
        mFirstRelaxingMs = mWorld.GetActivity().GetTimeMs();
}

bool ThoughtSpawner::IsRelaxingFull() const
{
    // The comparison is done in 64 bits against the signed cap, so a cap of 0 or less counts as
    // full even with no thoughts.
    return static_cast<int64_t>(mRelaxing.size()) >= static_cast<int64_t>(mRelaxingCap);
}

BaseRelaxingThought* ThoughtSpawner::MakeRelaxing(const ThoughtParams& params)
{
    // The activity takes ownership. The spawner keeps only the raw pointer in its living list.
    auto thought = std::make_unique<RelaxingThought>(mWorld, params);
    BaseRelaxingThought* raw = thought.get();
    mWorld.GetActivity().AddEntity(std::move(thought));
    mRelaxing.push_back(raw);
    return raw;
}

StressingThought* ThoughtSpawner::MakeStressing(const StressingThoughtParams& params)
{
    auto thought = std::make_unique<StressingThought>(mWorld, params);
    StressingThought* raw = thought.get();
    mWorld.GetActivity().AddEntity(std::move(thought));
    mStressing.push_back(raw);
    return raw;
}

bool ThoughtSpawner::AddRelaxingThought(ThoughtParams params)
{
    if (IsRelaxingFull())
        return false;
    // With no list set, the picture in params is kept unchanged.
    if (mRelaxingTextures != nullptr)
        params.chosenTexture = PickTexture(mRelaxingTextures, mWorld.GetActivity().GetRandom());
    // The first thought is made before the cluster, so it counts toward the cap that the extras
    // check.
    SpawnRelaxingCluster(*MakeRelaxing(params));
    return true;
}

void ThoughtSpawner::SpawnRelaxingCluster(BaseRelaxingThought& first)
{
    const int32_t extras = first.GetParams().extraCount;
    if (extras <= 0)
        return;
    // count is trunc(r * (extras + 1)), from 0 to extras. For example, extras 3 and r 0.6 give 2.
    const int32_t count = static_cast<int32_t>(mWorld.GetActivity().GetRandom().NextReal() *
                                               static_cast<double>(extras + 1));
    if (count == 0)
        return;
    // The circle is split evenly. With count 2, the extras sit pi apart, starting straight up.
    const float step = kTwoPi / static_cast<float>(count);
    float angle = kStraightUp;
    const float halfWidth = static_cast<float>(first.GetWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(first.GetHeight()) * 0.5f;
    const float offset = first.GetParams().extraOffset;
    const TVec3 centre = first.GetPosition();
    const float bottom = static_cast<float>(kAreaHeight - mWorld.GetBottomMargin());
    MeditatingJade* jade = mWorld.GetJade();
    // Stops early once the relaxing cap is reached.
    for (int32_t attempt = 0; attempt < count && !IsRelaxingFull(); ++attempt) {
        const float x = centre.x + offset * std::cos(angle);
        const float y = centre.y + offset * std::sin(angle);
        // The extra's box, sized like the first thought, must lie within 800 by (600 - bottom
        // margin).
        const bool inside = x + halfWidth <= static_cast<float>(kAreaWidth) &&
                            x - halfWidth >= 0.0f && y - halfHeight >= 0.0f &&
                            y + halfHeight <= bottom;
        // Only the centre point is tested against the heroine.
        if (!inside || (jade != nullptr && jade->Contains(TVec2(x, y))))
            continue;
        // Each extra copies the first thought's params, including its chosen picture.
        BaseRelaxingThought* extra = MakeRelaxing(first.GetParams());
        extra->SetPosition(TVec3(x, y, 0.0f));
        // Only a placed extra moves the angle on by one step.
        angle += step;
    }
}

StressingThought* ThoughtSpawner::AddStressingThought(StressingThoughtParams params,
                                                      bool keepTexture)
{
    // A cap of 0 or less refuses every stressing thought.
    if (static_cast<int64_t>(mStressing.size()) >= static_cast<int64_t>(mStressingCap))
        return nullptr;
    if (!keepTexture && mStressingTextures != nullptr)
        params.chosenTexture = PickTexture(mStressingTextures, mWorld.GetActivity().GetRandom());
    StressingThought* thought = MakeStressing(params);
    // Extras are counted from the params as passed in, so a bred thought uses its parent's count.
    SpawnStressingExtras(*thought, params.extraCount);
    return thought;
}

void ThoughtSpawner::SpawnStressingExtras(const StressingThought& first, int32_t extras)
{
    if (extras <= 0)
        return;
    const int32_t count = static_cast<int32_t>(mWorld.GetActivity().GetRandom().NextReal() *
                                               static_cast<double>(extras + 1));
    const StressingThoughtParams params = first.GetParams();
    // The bound is the total number of living stressing thoughts, not only this batch. For
    // example, extras 3 and count 3 with one alive make two more, stopping at 3 alive.
    for (int32_t made = 0;
         made < count && static_cast<int64_t>(mStressing.size()) < static_cast<int64_t>(extras);
         ++made)
        MakeStressing(params);
}

void ThoughtSpawner::RetireRelaxing(BaseRelaxingThought* thought)
{
    // A pointer that is not in the list is ignored, so retiring twice does nothing.
    const auto found = std::find(mRelaxing.begin(), mRelaxing.end(), thought);
    if (found == mRelaxing.end())
        return;
    mRelaxing.erase(found);
    // Queued until ForgetRetired, after the activity has deleted it.
    mRetired.push_back(thought);
    // No hunter keeps it as its prey: a retired thought may be deleted at any time.
    for (StressingThought* hunter : mStressing)
        hunter->ForgetPrey(thought);
}

void ThoughtSpawner::RetireStressing(StressingThought* thought)
{
    const auto found = std::find(mStressing.begin(), mStressing.end(), thought);
    if (found == mStressing.end())
        return;
    mStressing.erase(found);
    mRetired.push_back(thought);
}

void ThoughtSpawner::CollectDead()
{
    // The index moves on only for a kept entry, because an erase shifts the next entry into slot
    // i.
    for (size_t i = 0; i < mRelaxing.size();) {
        if (mRelaxing[i]->IsDead())
            RetireRelaxing(mRelaxing[i]);
        else
            ++i;
    }
}

void ThoughtSpawner::ForgetRetired()
{
    mRetired.clear();
}

void ThoughtSpawner::Reset()
{
    // Each thought is told to retire before the lists are emptied.
    for (BaseRelaxingThought* thought : mRelaxing)
        thought->Retire();
    for (StressingThought* thought : mStressing)
        thought->Retire();
    mRelaxing.clear();
    mStressing.clear();
    // The activity deletes what it removed once the reset is over.
    mRetired.clear();
}

void ThoughtSpawner::HideAll()
{
    for (BaseRelaxingThought* thought : mRelaxing)
        thought->SetVisible(false);
    for (StressingThought* thought : mStressing) {
        thought->SetVisible(false);
        thought->ClearPopupLineHeight();
    }
}

} // namespace YOLT::SpaMeditation
