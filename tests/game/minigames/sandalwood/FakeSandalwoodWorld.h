#pragma once

// A Sandalwood world for the piece tests: pictures are blank memory textures of the
// sizes the test gives (40 x 40 otherwise), sounds are only named, the clock is a number
// the test sets, the main layer is a root entity, and every report (removals, mistakes,
// completed commands, bursts) is recorded in order.

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"
#include "game/minigames/sandalwood/TreeProduct.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace SandalwoodTesting {

using namespace YOLT::SandalwoodMinigame;

class FakeSandalwoodWorld : public SandalwoodWorld
{
public:
    FakeSandalwoodWorld() : mRoot(TSprite::Create()) { mRandom.Seed(1); }
    ~FakeSandalwoodWorld() override
    {
        // The pieces go before the world they point at.
        while (mRoot.GetChildCount() > 0)
            mRoot.RemoveChild(mRoot.GetChild(mRoot.GetChildCount() - 1));
    }

    std::shared_ptr<TTexture> GetTexture(const TString& name) override
    {
        if (missing.count(name.CStr()) > 0)
            return nullptr;
        std::shared_ptr<TTexture>& texture = mTextures[name.CStr()];
        if (!texture) {
            const auto size = sizes.find(name.CStr());
            texture = std::make_shared<TTexture>();
            texture->GetData().CreateSurface(size != sizes.end() ? size->second.first : 40,
                                             size != sizes.end() ? size->second.second : 40, true);
        }
        return texture;
    }
    std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name) override
    {
        const auto found = animations.find(name.CStr());
        return found != animations.end() ? found->second : nullptr;
    }
    void PlaySound(const TString& name) override { log.push_back("sound " + FileName(name)); }
    TMersenneTwister& GetRandom() override { return mRandom; }
    TClock* GetClock() override { return nullptr; }
    uint32_t GetTimeMs() const override { return timeMs; }
    int32_t GetDisplayHeight() const override { return displayHeight; }
    TVec3 GetAcceleration() const override { return acceleration; }

    void AddEntity(std::unique_ptr<YOLT::Core::Entity> entity) override
    {
        mRoot.AddChild(std::move(entity));
    }
    void RemoveProduct(TreeProduct* product) override { removed.push_back(product); }
    void RegisterBasket(Basket* registered) override { basket = registered; }
    void CountMistake() override
    {
        ++mistakes;
        log.push_back("mistake");
    }
    void CompleteCommand() override
    {
        ++completed;
        log.push_back("completed");
    }
    void OnNewCommand() override { log.push_back("new command"); }
    void StartBurst(const TVec3& position) override
    {
        log.push_back("burst");
        bursts.push_back(position);
    }
    bool IsBurstDone() override { return burstDone; }

    YOLT::Core::Entity& GetRoot() { return mRoot; }
    bool IsRemoved(const TreeProduct* product) const
    {
        return std::find(removed.begin(), removed.end(), product) != removed.end();
    }

    std::map<std::string, std::pair<int, int>> sizes;
    std::map<std::string, std::shared_ptr<TAnimatedTexture>> animations;
    std::set<std::string> missing;
    uint32_t timeMs = 0;
    int32_t displayHeight = 600;
    TVec3 acceleration;
    std::vector<std::string> log;
    std::vector<TreeProduct*> removed;
    std::vector<TVec3> bursts;
    Basket* basket = nullptr;
    int mistakes = 0;
    int completed = 0;
    bool burstDone = true;

private:
    static std::string FileName(const TString& path)
    {
        const std::string text = path.CStr();
        return text.substr(text.find_last_of('/') + 1);
    }

    YOLT::Core::Entity mRoot;
    std::map<std::string, std::shared_ptr<TTexture>> mTextures;
    TMersenneTwister mRandom;
};

} // namespace SandalwoodTesting
