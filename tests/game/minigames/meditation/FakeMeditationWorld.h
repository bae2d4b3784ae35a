#pragma once

// A meditation world for the piece tests on the fake activity (FakeEntityHost: blank
// pictures of 40 x 40 unless the test gives a size, no animations (a thought then
// measures 0 x 0), sounds only named in the log, strings their keys, the time a number
// the test sets, from 1000, the main layer a root entity): every report (relaxation,
// catches, destroyed thoughts, removals, effects) is recorded. An effect is named in the
// log and loaded as a script that ends at once (or, with effectsEnd false, never).

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/TScript.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"
#include "game/minigames/meditation/ThoughtSpawner.h"
#include "tests/support/FakeEntityHost.h"

#include <memory>
#include <string>
#include <vector>

namespace MeditationTesting {

using namespace YOLT::SpaMeditation;

class FakeMeditationWorld : public CoreTesting::FakeEntityHost, public MeditationWorld
{
public:
    FakeMeditationWorld() : mSpawner(*this, 60) { timeMs = 1000; }
    ~FakeMeditationWorld() override { ClearMainLayer(); }

    YOLT::Core::EntityHost& GetActivity() override { return *this; }
    int32_t GetScreenOffset() const override { return 0; }

    void SpawnParticles(TLuaParticleSystem* system, const TString& effectFile, bool reset,
                        const TVec3& position) override
    {
        log.push_back("effect " + FileName(effectFile));
        effects.push_back(position);
        if (reset)
            system->Reset();
        system->Load("function Update(dt) if gEnd then Done() end end");
        system->GetScript()->DoLuaString(effectsEnd ? "gEnd = true" : "gEnd = false");
        system->Update(16);
    }
    void RemoveParticles(const TLuaParticleSystem*) override {}
    std::unique_ptr<TLuaParticleSystem>
    StartEffect(const TString& effectFile, const TString& prelude, const TVec3& position) override
    {
        auto system = std::make_unique<TLuaParticleSystem>();
        lastPrelude = prelude;
        SpawnParticles(system.get(), effectFile, false, position);
        return system;
    }
    void EndEffect(std::unique_ptr<TLuaParticleSystem> system) override
    {
        if (system)
            ++endedEffects;
    }

    MeditatingJade* GetJade() override { return jade; }
    ThoughtSpawner& GetSpawner() override { return mSpawner; }
    const CatchIntervals& GetCatchIntervals() const override { return intervals; }
    uint16_t GetBottomMargin() const override { return 60; }

    void AddRelaxation(float delta) override
    {
        relaxation += delta;
        log.push_back("relax " + std::to_string(static_cast<int>(delta)));
    }
    void CountRelaxingDestroyed() override { ++relaxingDestroyed; }
    void CountCatch() override { ++catches; }

    // The heroine of settings, added to the main layer.
    MeditatingJade* MakeJade(const MeditatingJade::Settings& settings)
    {
        auto heroine = std::make_unique<MeditatingJade>(*this, settings);
        jade = heroine.get();
        AddEntity(std::move(heroine));
        return jade;
    }

    CatchIntervals intervals;
    MeditatingJade* jade = nullptr;
    std::vector<TVec3> effects;
    float relaxation = 0.0f;
    int relaxingDestroyed = 0;
    int catches = 0;
    bool effectsEnd = true;
    int endedEffects = 0;
    TString lastPrelude;

private:
    ThoughtSpawner mSpawner;
};

} // namespace MeditationTesting
