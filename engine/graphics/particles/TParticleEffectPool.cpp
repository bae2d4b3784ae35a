/*
 * Keeps loaded Lua particle systems for reuse, keyed by effect and prelude. mIdle owns the systems
 * waiting to be taken again. mOut holds only pointers to the systems handed out and the key each
 * one runs, so Give can file a system back under the right key.
 */
#include "engine/graphics/particles/TParticleEffectPool.h"

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"

#include <algorithm>

TParticleEffectPool::TParticleEffectPool() = default;

TParticleEffectPool::~TParticleEffectPool() = default;

std::unique_ptr<TLuaParticleSystem> TParticleEffectPool::Take(const TString& effect,
                                                              const TString& prelude)
{
    // The latest given back first: its memory is the likeliest to be warm.
    for (size_t i = mIdle.size(); i-- > 0;) {
        TEntry& entry = mIdle[i];
        if (entry.effect != effect || entry.prelude != prelude)
            continue;
        std::unique_ptr<TLuaParticleSystem> system = std::move(entry.owned);
        // The out entry takes the key strings from the idle entry, which is erased next, and keeps
        // them for Give.
        TEntry out{std::move(entry.effect), std::move(entry.prelude), system.get(), nullptr};
        mIdle.erase(mIdle.begin() + static_cast<std::ptrdiff_t>(i));
        // When Restart fails, system is freed as the loop ends and a new system is loaded. Older
        // idle systems with the same key are not tried.
        if (!system->Restart())
            break; // an effect without Restart: it is loaded afresh below
        mOut.push_back(std::move(out));
        return system;
    }
    bool loaded = false;
    std::unique_ptr<TLuaParticleSystem> system = Load(effect, prelude, loaded);
    // A system whose effect did not load gets no out entry, so Give finds none for it and frees
    // it.
    if (!loaded)
        return system;
    mOut.push_back(TEntry{effect, prelude, system.get(), nullptr});
    return system;
}

void TParticleEffectPool::Prepare(const TString& effect, const TString& prelude, size_t count)
{
    count = std::min(count, kMostIdlePerEffect);
    // Idle systems already waiting count toward count, so repeated calls load only the shortfall.
    // A failed load frees its system and ends the loop.
    for (size_t idle = CountIdle(effect, prelude); idle < count; ++idle) {
        bool loaded = false;
        std::unique_ptr<TLuaParticleSystem> system = Load(effect, prelude, loaded);
        if (!loaded)
            return;
        TLuaParticleSystem* held = system.get();
        mIdle.push_back(TEntry{effect, prelude, held, std::move(system)});
    }
}

std::unique_ptr<TLuaParticleSystem> TParticleEffectPool::Load(const TString& effect,
                                                              const TString& prelude, bool& loaded)
{
    auto system = std::make_unique<TLuaParticleSystem>();
    // An empty prelude runs nothing. A non-empty one runs in the fresh state before the effect
    // loads.
    if (prelude.Length() != 0) {
        if (TScript* script = system->GetScript())
            script->DoLuaString(prelude);
    }
    loaded = system->Load(effect);
    if (!loaded)
        system->Done();
    return system;
}

size_t TParticleEffectPool::CountIdle(const TString& effect, const TString& prelude) const
{
    return static_cast<size_t>(std::count_if(mIdle.begin(), mIdle.end(), [&](const TEntry& idle) {
        return idle.effect == effect && idle.prelude == prelude;
    }));
}

void TParticleEffectPool::Give(std::unique_ptr<TLuaParticleSystem> system)
{
    if (!system)
        return;
    // Systems are matched by address. One missing from mOut is freed when the parameter goes out
    // of scope.
    const auto out = std::find_if(mOut.begin(), mOut.end(), [&system](const TEntry& entry) {
        return entry.system == system.get();
    });
    if (out == mOut.end())
        return;
    TEntry entry = std::move(*out);
    mOut.erase(out);
    // At the per-key limit the entry has already left mOut, so the system is freed and forgotten.
    if (CountIdle(entry.effect, entry.prelude) >= kMostIdlePerEffect)
        return;
    entry.owned = std::move(system);
    mIdle.push_back(std::move(entry));
}

void TParticleEffectPool::Clear()
{
    mIdle.clear();
    // Systems still out stay with their holders; once they are forgotten, a later Give frees them.
    mOut.clear();
}
