#pragma once

// The day's completion gauge in the activity's top layer: a target segment that fills
// towards the minimum score, an expert segment that fills from there towards the expert
// score, and a mark at the end of each. Each segment eases to its fill over a second
// (AnimatedProgressBar); the expert segment only sets off once the target segment rests.
// When a segment is full and resting its mark appears once, with a star burst
// ("common/gui/stars_particles.lua") and a sound ("core_target" / "core_expert"); only
// Reset hides the marks again.
//
// Pictures: the bars "common/gui/target_score" and "common/gui/expert_score" from the
// level's asset map; the marks "common/gui/target_mark" and
// "common/gui/expert_mark" from the texture cache. Laid out left to right: target bar,
// target mark, expert bar, expert mark. Main thread only.

#include "game/core/entity/Entity.h"

#include <memory>

class TLuaParticleSystem;

namespace YOLT::Velmora {

class AnimatedProgressBar;

class ScoreBar : public Core::Identified<Core::Entity, "ScoreBar">
{
public:
    static constexpr const char* kTargetBar = "common/gui/target_score";
    static constexpr const char* kExpertBar = "common/gui/expert_score";
    static constexpr const char* kTargetMark = "common/gui/target_mark";
    static constexpr const char* kExpertMark = "common/gui/expert_mark";
    static constexpr const char* kStars = "common/gui/stars_particles.lua";
    static constexpr const char* kTargetSound = "audio/sfx/core/core_target.ogg";
    static constexpr const char* kExpertSound = "audio/sfx/core/core_expert.ogg";

    // Its pictures and sounds are the host's (the level that shows it).
    ScoreBar(Core::EntityHost* host, bool expertPartEnabled);
    ~ScoreBar() override;

    // The target segment eases to fraction (0..1; NaN counts as 0).
    void SetTargetFill(float fraction);
    // The expert segment's fill; it moves once the target segment rests.
    void SetExpertFill(float fraction);
    // Both segments empty at once and both marks hidden.
    void Reset() override;

    void Update() override;
    void Draw(DrawState parent) override;

    AnimatedProgressBar& GetTargetBar() const { return *mTargetBar; }
    AnimatedProgressBar& GetExpertBar() const { return *mExpertBar; }
    bool IsTargetMarkShown() const;
    bool IsExpertMarkShown() const;
    Core::Entity& GetTargetMark() const { return *mTargetMark; }
    Core::Entity& GetExpertMark() const { return *mExpertMark; }

private:
    void LayOut();
    // Shows mark with its sound and the star burst over its middle.
    void ShowMark(Core::Entity& mark, const char* sound);

    AnimatedProgressBar* mTargetBar = nullptr; // the children, owned through the tree
    AnimatedProgressBar* mExpertBar = nullptr;
    Core::Entity* mTargetMark = nullptr;
    Core::Entity* mExpertMark = nullptr;
    std::unique_ptr<TLuaParticleSystem> mStars;
    bool mExpertPartEnabled;
};

} // namespace YOLT::Velmora
