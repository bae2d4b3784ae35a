#pragma once

// The Mixer's particle effects: a few systems per effect file, used in turn, so that an
// effect still playing is restarted only by the fourth after it. Each system's
// "initialColor" and "finalColor" are colour nodes set per playing. The systems are
// shown in the running activity's foreground; the Mixer takes them out of its lists
// (BaseActivity::ClearParticleSystems) before this goes. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TVec3.h"

#include <array>
#include <map>
#include <memory>

class TLuaParticleSystem;

namespace YOLT::MixerMinigame {

class MixerEffects
{
public:
    static constexpr size_t kSystemsPerEffect = 4;
    static constexpr const char* kInitialColorName = "initialColor";
    static constexpr const char* kFinalColorName = "finalColor";

    MixerEffects();
    ~MixerEffects();
    MixerEffects(const MixerEffects&) = delete;
    MixerEffects& operator=(const MixerEffects&) = delete;

    void Play(const TString& effectFile, const TVec3& position, const TColor& initial,
              const TColor& final);

private:
    struct Slot;
    struct Ring
    {
        std::array<std::unique_ptr<Slot>, kSystemsPerEffect> slots;
        size_t next = 0;
    };

    std::map<TString, Ring> mRings;
};

} // namespace YOLT::MixerMinigame
