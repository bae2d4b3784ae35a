#pragma once

// An activity for the piece tests, serving what every activity serves its pieces
// (Core::EntityHost) without a game:
//   - pictures are memory textures of the sizes the test gives (defaultWidth x
//     defaultHeight otherwise), blank unless the test gives a makePicture; an empty name
//     or a name the test lists as missing has none;
//   - animations are the ones the test gives (none otherwise); sounds are missing, and
//     each one played or stopped is named in the log ("sound <file>", "stop <file>")
//     and, played, by its whole name in sounds (an empty name is ignored, as the
//     activity does);
//   - the clock is the test's (none unless it sets one) and the time a number the test
//     sets; the generator is seeded with 1; texts are their keys; the record and the
//     telegram dispatcher are the host's own; a glow is its source itself;
//   - the main layer is a root entity (not bound to the host: a test that wants its
//     pieces to find it calls mainLayer.SetHost); an added entity goes into it, a
//     removed one is only recorded (it stays in the tree, as in the activity until its
//     next update).
// Main thread only.

#include "engine/foundation/core/TClock.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/foundation/math/TColor.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/sound/TSound.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace CoreTesting {

class FakeEntityHost : public YOLT::Core::EntityHost
{
public:
    FakeEntityHost() : mainLayer(TSprite::Create()) { random.Seed(1); }
    ~FakeEntityHost() override { ClearMainLayer(); }
    FakeEntityHost(const FakeEntityHost&) = delete;
    FakeEntityHost& operator=(const FakeEntityHost&) = delete;

    YOLT::Core::MessageDispatcher& GetDispatcher() override { return dispatcher; }
    void AddEntity(std::unique_ptr<YOLT::Core::Entity> entity) override
    {
        mainLayer.AddChild(std::move(entity));
    }
    void RemoveEntity(YOLT::Core::Entity* entity) override { removed.push_back(entity); }

    std::shared_ptr<TTexture> GetTexture(const TString& name) const override
    {
        if (name.Length() == 0 || missing.count(name.CStr()) > 0)
            return nullptr;
        std::shared_ptr<TTexture>& texture = mTextures[name.CStr()];
        if (!texture) {
            const auto size = sizes.find(name.CStr());
            const int width = size != sizes.end() ? size->second.first : defaultWidth;
            const int height = size != sizes.end() ? size->second.second : defaultHeight;
            if (makePicture) {
                texture = makePicture(width, height);
            } else {
                texture = std::make_shared<TTexture>();
                texture->GetData().CreateSurface(width, height, true);
            }
        }
        return texture;
    }
    std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name) const override
    {
        const auto found = animations.find(name.CStr());
        return found != animations.end() ? found->second : nullptr;
    }
    std::shared_ptr<TSound> GetSound(const TString&) const override { return nullptr; }
    void PlaySound(const TString& name) override
    {
        if (name.Length() == 0)
            return;
        log.push_back("sound " + FileName(name));
        sounds.push_back(name.CStr());
    }
    void StopSound(const TString& name) override
    {
        if (name.Length() != 0)
            log.push_back("stop " + FileName(name));
    }

    TClock* GetClock() const override { return clock; }
    uint32_t GetTimeMs() const override { return timeMs; }
    TMersenneTwister& GetRandom() override { return random; }
    TString GetText(const TString& key) const override { return key; }
    YOLT::Core::GameUserData& GetRecord() override { return record; }
    std::shared_ptr<TTexture> GetGlowTexture(const std::shared_ptr<TTexture>& source, uint8_t,
                                             const TColor&, float, uint8_t) override
    {
        return source;
    }
    const TString& GetScriptBase() const override { return scriptBase; }
    YOLT::Core::Entity& GetMainLayer() override { return mainLayer; }

    // Deletes the main layer's pieces, last first. The pieces go before the host they
    // point at: a fake that adds a world of its own to the host calls this first in its
    // destructor, so that they go before that world too.
    void ClearMainLayer()
    {
        while (mainLayer.GetChildCount() > 0)
            mainLayer.RemoveChild(mainLayer.GetChild(mainLayer.GetChildCount() - 1));
    }
    // Whether entity was queued for removal.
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
    // The file name of path, without its folders.
    static std::string FileName(const TString& path)
    {
        const std::string text = path.CStr();
        return text.substr(text.find_last_of('/') + 1);
    }

    int defaultWidth = 40;
    int defaultHeight = 40;
    std::function<std::shared_ptr<TTexture>(int, int)> makePicture;
    std::map<std::string, std::pair<int, int>> sizes;
    std::set<std::string> missing;
    std::map<std::string, std::shared_ptr<TAnimatedTexture>> animations;
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    std::vector<YOLT::Core::Entity*> removed;
    TClock* clock = nullptr;
    uint32_t timeMs = 0;
    TMersenneTwister random;
    YOLT::Core::GameUserData record;
    YOLT::Core::MessageDispatcher dispatcher;
    TString scriptBase;
    YOLT::Core::Entity mainLayer;

private:
    mutable std::map<std::string, std::shared_ptr<TTexture>> mTextures;
};

} // namespace CoreTesting
