#pragma once

// A Mixer world for the piece tests: pictures are blank memory textures of the sizes the
// test gives (64 x 64 otherwise), sounds are only named, the activity is a root entity,
// and every hook (sounds played, effects, bottles, events) is recorded in order.

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/minigames/mixer/WheelBoard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MixerTesting {

using namespace YOLT::MixerMinigame;

class FakeMixerWorld : public MixerWorld
{
public:
    FakeMixerWorld() : mRoot(TSprite::Create()), mColors(mRandom), mBoard(*this)
    {
        mRandom.Seed(1);
    }
    ~FakeMixerWorld() override
    {
        // The pieces go before the world they point at.
        while (mRoot.GetChildCount() > 0)
            mRoot.RemoveChild(mRoot.GetChild(mRoot.GetChildCount() - 1));
    }

    MixerColorTable& GetColorTable() override { return mColors; }
    WheelBoard& GetWheelBoard() override { return mBoard; }
    MixingTool* GetMixingTool() override { return tool.get(); }
    IngredientDispenser* GetDispenser() override { return dispenser; }
    int32_t GetTier() const override { return tier; }

    std::shared_ptr<TTexture> GetTexture(const TString& name) override
    {
        if (name.Length() == 0)
            return nullptr;
        std::shared_ptr<TTexture>& texture = mTextures[name.CStr()];
        if (!texture) {
            const auto size = sizes.find(name.CStr());
            texture = std::make_shared<TTexture>();
            texture->GetData().CreateSurface(size != sizes.end() ? size->second.first : 64,
                                             size != sizes.end() ? size->second.second : 64, true);
        }
        return texture;
    }
    void StopSound(const TString& name) override
    {
        log.push_back(std::string("stop ") + Leaf(name));
    }
    void PlaySound(const TString& name) override
    {
        log.push_back(std::string("sound ") + Leaf(name));
    }
    std::shared_ptr<TTexture> GetGlowTexture(const std::shared_ptr<TTexture>& source, uint8_t,
                                             float, const TColor&) override
    {
        return source;
    }

    void AddEntity(std::unique_ptr<YOLT::Core::Entity> entity) override
    {
        mRoot.AddChild(std::move(entity));
    }
    void RemoveEntity(YOLT::Core::Entity* entity) override { removed.push_back(entity); }
    void PlayEffect(const TString& effectFile, const TVec3& position, const TColor& initial,
                    const TColor&) override
    {
        log.push_back(std::string("effect ") + Leaf(effectFile));
        effectPositions.push_back(position);
        effectColours.push_back(initial);
    }
    uint32_t GetTimeMs() const override { return timeMs; }

    void OnBottleFilled() override
    {
        ++bottles;
        log.push_back("bottle");
    }
    void SendReminderEvent(MixerReminder event) override
    {
        events.push_back("r" + std::to_string(static_cast<int>(event)));
    }
    void SendTutorialEvent(MixerTutorial event, YOLT::Core::Entity*) override
    {
        events.push_back("t" + std::to_string(static_cast<int>(event)));
    }
    void StartTutorialEndClock() override { log.push_back("tutorial end clock"); }

    YOLT::Core::Entity& GetRoot() { return mRoot; }
    TMersenneTwister& GetRandom() { return mRandom; }
    // Whether entity was queued for removal.
    // (A removal is only recorded: the entity stays in the tree, as in the activity until
    // its next update.)
    bool IsRemoved(const YOLT::Core::Entity* entity) const
    {
        for (const YOLT::Core::Entity* gone : removed)
            if (gone == entity)
                return true;
        return false;
    }

    std::map<std::string, std::pair<int, int>> sizes;
    int32_t tier = 1;
    int bottles = 0;
    std::vector<std::string> log;
    std::vector<std::string> events;
    std::vector<TVec3> effectPositions;
    std::vector<TColor> effectColours;
    uint32_t timeMs = 0;
    std::vector<YOLT::Core::Entity*> removed;
    std::unique_ptr<MixingTool> tool;
    IngredientDispenser* dispenser = nullptr;

private:
    static std::string Leaf(const TString& path)
    {
        const std::string text = path.CStr();
        return text.substr(text.find_last_of('/') + 1);
    }

    YOLT::Core::Entity mRoot;
    std::map<std::string, std::shared_ptr<TTexture>> mTextures;
    TMersenneTwister mRandom;
    MixerColorTable mColors;
    WheelBoard mBoard;
};

} // namespace MixerTesting
