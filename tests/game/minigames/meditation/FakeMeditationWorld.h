#pragma once

// A meditation world for the piece tests: pictures are blank memory textures of the
// sizes the test gives (40 x 40 otherwise), animations are missing (a thought then
// measures 0 x 0), sounds are only named in the log, strings are their keys, the clock
// is a number the test sets, the main layer is a root entity, and every report
// (relaxation, catches, destroyed thoughts, removals, effects) is recorded. An effect is
// named in the log and loaded as a script that ends at once (or, with effectsEnd false,
// never).

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"
#include "game/minigames/meditation/ThoughtSpawner.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MeditationTesting {

using namespace YOLT::SpaMeditation;

class FakeMeditationWorld : public MeditationWorld
{
public:
    FakeMeditationWorld() : mRoot(TSprite::Create()), mSpawner(*this, 60) { mRandom.Seed(1); }
    ~FakeMeditationWorld() override
    {
        // The pieces go before the world they point at.
        while (mRoot.GetChildCount() > 0)
            mRoot.RemoveChild(mRoot.GetChild(mRoot.GetChildCount() - 1));
    }

    std::shared_ptr<TTexture> GetTexture(const TString& name) override
    {
        std::shared_ptr<TTexture>& texture = mTextures[name.CStr()];
        if (!texture) {
            const auto size = sizes.find(name.CStr());
            texture = std::make_shared<TTexture>();
            texture->GetData().CreateSurface(size != sizes.end() ? size->second.first : 40,
                                             size != sizes.end() ? size->second.second : 40, true);
        }
        return texture;
    }
    std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString&) override
    {
        return nullptr;
    }
    std::shared_ptr<TSound> GetSound(const TString&) override { return nullptr; }
    void PlaySound(const TString& name) override
    {
        if (name.Length() != 0)
            log.push_back("sound " + FileName(name));
    }
    TString GetText(const char* key) override { return TString(key); }
    TMersenneTwister& GetRandom() override { return mRandom; }
    TClock* GetClock() override { return nullptr; }
    uint32_t GetTimeMs() const override { return timeMs; }
    int32_t GetScreenOffset() const override { return 0; }

    void AddEntity(std::unique_ptr<YOLT::Core::Entity> entity) override
    {
        mRoot.AddChild(std::move(entity));
    }
    void RemoveEntity(YOLT::Core::Entity* entity) override { removed.push_back(entity); }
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
    bool IsRemoved(const YOLT::Core::Entity* entity) const
    {
        return std::find(removed.begin(), removed.end(), entity) != removed.end();
    }
    bool Logged(const std::string& line) const
    {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    int CountLogged(const std::string& line) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    uint32_t timeMs = 1000;
    CatchIntervals intervals;
    MeditatingJade* jade = nullptr;
    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> log;
    std::vector<YOLT::Core::Entity*> removed;
    std::vector<TVec3> effects;
    float relaxation = 0.0f;
    int relaxingDestroyed = 0;
    int catches = 0;
    bool effectsEnd = true;

private:
    static std::string FileName(const TString& path)
    {
        const std::string text = path.CStr();
        return text.substr(text.find_last_of('/') + 1);
    }

    YOLT::Core::Entity mRoot;
    std::map<std::string, std::shared_ptr<TTexture>> mTextures;
    TMersenneTwister mRandom;
    ThoughtSpawner mSpawner;
};

} // namespace MeditationTesting
