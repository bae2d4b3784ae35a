#pragma once

// The meditation minigame's thoughts: it builds them (each adds itself to the world's
// main layer and picks its own place), keeps the living ones in creation order, and lets
// the dead ones go. Relaxing thoughts come in clusters: the first where it chose, up to
// its "extraCount" more on a circle of "extraOffset" around it, the first extra straight
// above, each inside the 800 x (600 - bottom margin) area and off the heroine; a
// stressing thought brings up to its "extraCount" more, but none once that many are
// alive. Neither list grows past its cap. Static pictures are picked at random from the
// activity's lists.
//
// It also keeps the time of the first relaxing thought (whose birth places are drawn
// from the time since) and the birth area of the stressing thoughts. The thoughts belong
// to the main layer; a retired thought is queued for removal there, and the activity
// deletes it on its next update, so nothing here or in another thought points at it once
// it is retired. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/minigames/meditation/StressingThoughtParams.h"
#include "game/minigames/meditation/ThoughtBirthArea.h"
#include "game/minigames/meditation/ThoughtParams.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMersenneTwister;

namespace YOLT::SpaMeditation {

class BaseRelaxingThought;
class JadeThought;
class MeditationWorld;
class StressingThought;

class ThoughtSpawner
{
public:
    static constexpr int32_t kAreaWidth = 800;
    static constexpr int32_t kAreaHeight = 600;
    static constexpr float kTwoPi = 6.28318f;
    static constexpr float kStraightUp = -1.5707950f;

    ThoughtSpawner(MeditationWorld& world, uint16_t bottomMargin);

    // A cluster from params (the first takes the chosen picture); false at the cap.
    bool AddRelaxingThought(ThoughtParams params);
    // A stressing thought and its extras; null at the cap. keepTexture keeps the chosen
    // picture of params (a bred thought looks like its parent).
    StressingThought* AddStressingThought(StressingThoughtParams params, bool keepTexture);

    // Out of the living list (the first equal entry; the others keep their order); a
    // relaxing thought is no hunter's prey any more.
    void RetireRelaxing(BaseRelaxingThought* thought);
    void RetireStressing(StressingThought* thought);
    // Retires every dead relaxing thought.
    void CollectDead();
    // The activity deleted the retired thoughts: none is kept.
    void ForgetRetired();
    // Every living thought leaves the play; the lists are empty.
    void Reset();
    // Every living thought hides (the results are up).
    void HideAll();

    void SetRelaxingTextures(const std::vector<TString>* textures) { mRelaxingTextures = textures; }
    void SetStressingTextures(const std::vector<TString>* textures)
    {
        mStressingTextures = textures;
    }
    void SetRelaxingCap(int32_t cap) { mRelaxingCap = cap; }
    void SetStressingCap(int32_t cap) { mStressingCap = cap; }
    int32_t GetRelaxingCap() const { return mRelaxingCap; }
    int32_t GetStressingCap() const { return mStressingCap; }
    // An entry of list at random; empty for none.
    static TString PickTexture(const std::vector<TString>* list, TMersenneTwister& random);

    // The ms since the first relaxing thought was built (0 before); started by the first.
    uint32_t ReadRelaxingBirthClock() const;
    void StartRelaxingBirthClock();

    ThoughtBirthArea& GetBirthArea() { return mBirthArea; }
    const std::vector<BaseRelaxingThought*>& GetRelaxing() const { return mRelaxing; }
    const std::vector<StressingThought*>& GetStressing() const { return mStressing; }
    size_t GetRetiredCount() const { return mRetired.size(); }

private:
    void SpawnRelaxingCluster(BaseRelaxingThought& first);
    void SpawnStressingExtras(const StressingThought& first, int32_t extras);
    BaseRelaxingThought* MakeRelaxing(const ThoughtParams& params);
    StressingThought* MakeStressing(const StressingThoughtParams& params);
    bool IsRelaxingFull() const;

    MeditationWorld& mWorld;
    std::vector<BaseRelaxingThought*> mRelaxing;
    std::vector<StressingThought*> mStressing;
    std::vector<JadeThought*> mRetired;
    const std::vector<TString>* mRelaxingTextures = nullptr;
    const std::vector<TString>* mStressingTextures = nullptr;
    int32_t mRelaxingCap = 0;
    int32_t mStressingCap = 0;
    std::optional<uint32_t> mFirstRelaxingMs;
    ThoughtBirthArea mBirthArea;
};

} // namespace YOLT::SpaMeditation
