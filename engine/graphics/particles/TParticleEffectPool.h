#pragma once

// Particle effects kept loaded between uses. Opening a script state, running the particle
// library and the effect script, and closing the state again cost far more than running
// an effect: a game that starts the same short effect over and over (a burst for each
// thing that dies) takes its systems here and gives them back when they are over. A
// system given back waits idle and comes out again, restarted (TLuaParticleSystem::
// Restart), for the next Take of the same effect and prelude. One whose effect did not
// load is freed when given back; one whose script cannot restart (it has no Restart) is
// freed when next taken, and a new one loads in its place.
//
// Main thread only. Systems out of the pool belong to whoever took them; the pool only
// remembers which effect each one runs.

#include "engine/foundation/core/TString.h"

#include <cstddef>
#include <memory>
#include <vector>

class TLuaParticleSystem;

class TParticleEffectPool
{
public:
    // The most idle systems kept for one effect and prelude.
    static constexpr size_t kMostIdlePerEffect = 16;

    TParticleEffectPool();
    ~TParticleEffectPool();
    TParticleEffectPool(const TParticleEffectPool&) = delete;
    TParticleEffectPool& operator=(const TParticleEffectPool&) = delete;

    // A system running effect (a script file) from its start: an idle one of the same
    // effect and prelude, restarted, or else a new one whose fresh state ran prelude (Lua
    // text, empty for none) and then loaded effect. Never null: when the effect does not
    // load, the system's log says why and the system is done at once.
    std::unique_ptr<TLuaParticleSystem> Take(const TString& effect, const TString& prelude);
    // Keeps system idle for a later Take of its effect; frees it when it did not come
    // from Take, its effect did not load, or kMostIdlePerEffect are idle already.
    void Give(std::unique_ptr<TLuaParticleSystem> system);
    // Loads new systems of effect and prelude until count of them (at most
    // kMostIdlePerEffect) wait idle, so that the first Takes load nothing either. Stops at
    // an effect that does not load (its system's log says why).
    void Prepare(const TString& effect, const TString& prelude, size_t count);
    // Idle systems, for tests.
    size_t GetIdleCount() const { return mIdle.size(); }
    // Frees the idle systems and forgets the ones out.
    void Clear();

private:
    struct TEntry
    {
        TString effect;
        TString prelude;
        TLuaParticleSystem* system = nullptr;
        std::unique_ptr<TLuaParticleSystem> owned; // when idle
    };

    // A new system whose fresh state ran prelude and then loaded effect; when the effect
    // does not load (logged by the system), loaded turns false and the system is done.
    static std::unique_ptr<TLuaParticleSystem> Load(const TString& effect, const TString& prelude,
                                                    bool& loaded);
    size_t CountIdle(const TString& effect, const TString& prelude) const;

    std::vector<TEntry> mIdle;
    std::vector<TEntry> mOut; // taken and loaded: the effect each one runs
};
