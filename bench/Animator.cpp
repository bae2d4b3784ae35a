// Key-frame animation as the game's updates step it: Animator::Tick on 2,000 animated
// sprites, each animator playing a track of three eased motions (position along a Sine
// curve, scale with Back overshoot, alpha linear) over key frames at 0, 30 and 60,
// looping for ever, the tracks read from script tables as the game's styles give them.
//   - Update: one update of 2,000 animators, one track each;
//   - UpdateThreeTracks: 2,000 sprites with three animators each (6,000 tracks), the
//     three tracks offset in phase.
// The figure is the CPU time of one update. Goal: under 0.5 ms an update on one core for
// the 2,000; for the 6,000 of three tracks under 1.5 ms, the same 0.25 us an animator
// (a frame's budget for animators is per animator: three times the animators may take
// three times the time, no more).

#include "game/core/anim/Animator.h"

#include "bench/support/BenchRun.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/EaseFunctions.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Core::Tweening;

constexpr int kSprites = 2000;

constexpr const char* kTrack = R"(track = {
    repeatCount = 0,
    transformationPoint = {x = 0.5, y = 0.5},
    keyframes = {
        {index = 0, x = 0, y = 0, alpha = 1, tweens = {
            {type = 'FunctionEase', target = 3, functionName = 'Sine', easingMethod = 'easeInOut'},
            {type = 'FunctionEase', target = 4, functionName = 'Back'},
            {type = 'FunctionEase', target = 10}}},
        {index = 30, x = 120, y = -40, scaleX = 1.5, scaleY = 1.5, alpha = 0.4, tweens = {
            {type = 'FunctionEase', target = 3, functionName = 'Sine', easingMethod = 'easeInOut'},
            {type = 'FunctionEase', target = 4, functionName = 'Back'},
            {type = 'FunctionEase', target = 10}}},
        {index = 60, x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1},
    },
})";

// The sprites, their animated faces and animatorsPerSprite playing animators on each.
class TAnimationScene
{
public:
    explicit TAnimationScene(int animatorsPerSprite)
    {
        RegisterEaseFunctions();
        mScript.DoLuaString(kTrack);
        const std::unique_ptr<TLuaTable> track = mScript.GetGlobalTable("track");
        const std::shared_ptr<TTexture> picture = TTexture::Create(32, 32, true);
        for (int i = 0; i < kSprites; ++i) {
            std::shared_ptr<TSprite> sprite = TSprite::Create(0, picture);
            sprite->SetPosition(
                TVec2(static_cast<float>(i % 50 * 16), static_cast<float>(i / 50 * 15)));
            mPictures.push_back(std::make_unique<AnimatedTSprite>(sprite));
            for (int k = 0; k < animatorsPerSprite; ++k) {
                mAnimators.push_back(
                    Animator::AnimatorFromTable(track.get(), mPictures.back().get()));
                mAnimators.back()->Play();
                mAnimators.back()->GotoFrame((i + 20 * k) % 60);
            }
        }
    }

    void Update()
    {
        for (const std::unique_ptr<Animator>& animator : mAnimators)
            animator->Tick();
    }

private:
    TScript mScript;
    std::vector<std::unique_ptr<AnimatedTSprite>> mPictures;
    std::vector<std::unique_ptr<Animator>> mAnimators;
};

void Run(benchmark::State& state, int animatorsPerSprite, const char* goal)
{
    TAnimationScene scene(animatorsPerSprite);
    for (auto _ : state)
        scene.Update();
    SetGoal(state, goal);
    state.counters["animators"] = kSprites * animatorsPerSprite;
}

void BM_Update(benchmark::State& state)
{
    Run(state, 1, "under 0.5 ms an update on one core");
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond);

void BM_UpdateThreeTracks(benchmark::State& state)
{
    Run(state, 3, "under 1.5 ms an update on one core, 0.25 us an animator as above");
}
BENCHMARK(BM_UpdateThreeTracks)->Unit(benchmark::kMillisecond);

} // namespace
