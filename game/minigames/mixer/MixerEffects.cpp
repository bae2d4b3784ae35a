/*
 * Plays a particle effect file with per-play start and end colours, reusing a small ring of
 * systems per file instead of making a new one each time. Each slot bundles one system with the
 * two colour nodes its custom parameters point at.
 */
#include "game/minigames/mixer/MixerEffects.h"

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/spa/treatments/ParticleColorNode.h"

namespace YOLT::MixerMinigame {

struct MixerEffects::Slot
{
    TLuaParticleSystem system;
    Velmora::ParticleColor initial;
    Velmora::ParticleColor final;
};

MixerEffects::MixerEffects() = default;

MixerEffects::~MixerEffects() = default;

void MixerEffects::Play(const TString& effectFile, const TVec3& position, const TColor& initial,
                        const TColor& final)
{
    // A file seen for the first time gets a ring with no slots and next at 0.
    Ring& ring = mRings[effectFile];
    std::unique_ptr<Slot>& slot = ring.slots[ring.next];
    // Round robin: plays 1 to 4 of a file use slots 0 to 3, and play 5 takes slot 0 again.
    ring.next = (ring.next + 1) % kSystemsPerEffect;
    if (!slot)
        slot = std::make_unique<Slot>();
    slot->initial.Set(initial.r, initial.g, initial.b, initial.a);
    slot->final.Set(final.r, final.g, final.b, final.a);
    slot->system.Reset();
    // The nodes live in the heap Slot, so their addresses hold while the ring keeps it.
    slot->system.RegisterCustomParam(kInitialColorName, &slot->initial);
    slot->system.RegisterCustomParam(kFinalColorName, &slot->final);
    Core::SpawnParticleSystem(&slot->system, effectFile, false, position);
}

} // namespace YOLT::MixerMinigame
