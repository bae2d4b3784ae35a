#pragma once

// A dressing-screen world for the piece tests: pictures are memory textures of the sizes
// the test gives (40 x 40 otherwise), each filled with a pattern of its own so that a
// recolouring shows; a name the test lists as missing has none. Sounds are only named,
// the record is the world's own, glows are 1 x 1 pictures remembered by their source,
// and every dressing of the heroine is recorded in order.

#include "engine/graphics/TTexture.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/customization/CustomizeWorld.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace CustomizationTesting {

using namespace YOLT::CustomizationMinigame;

class FakeCustomizeWorld : public CustomizeWorld
{
public:
    struct Dressing
    {
        int32_t itemId;
        std::shared_ptr<TTexture> texture;
    };

    ~FakeCustomizeWorld() override
    {
        // The pieces go before the world they point at.
        while (root.GetChildCount() > 0)
            root.RemoveChild(root.GetChild(root.GetChildCount() - 1));
    }

    // A texture of width x height whose pixel (x, y) is Pattern(x, y).
    static std::shared_ptr<TTexture> MakePicture(int width, int height)
    {
        std::shared_ptr<TTexture> texture = TTexture::Create(width, height, true);
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (texture->Lock(pixels, pitch)) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels[y * pitch + x] = Pattern(x, y);
            texture->Unlock();
        }
        return texture;
    }
    static uint32_t Pattern(int x, int y)
    {
        const uint32_t alpha = (x + y) % 3 == 0 ? 0x80u : 0xffu;
        return (alpha << 24) | (static_cast<uint32_t>(40 + 7 * x) % 256u << 16) |
               (static_cast<uint32_t>(90 + 11 * y) % 256u << 8) |
               (static_cast<uint32_t>(200 - 5 * x) % 256u);
    }

    std::shared_ptr<TTexture> GetTexture(const TString& name) override
    {
        if (missing.count(name.CStr()) > 0)
            return nullptr;
        std::shared_ptr<TTexture>& texture = mTextures[name.CStr()];
        if (!texture) {
            const auto size = sizes.find(name.CStr());
            texture = MakePicture(size != sizes.end() ? size->second.first : 40,
                                  size != sizes.end() ? size->second.second : 40);
        }
        return texture;
    }
    void PlaySound(const TString& name) override { sounds.push_back(name.CStr()); }
    YOLT::Core::GameUserData& GetRecord() override { return record; }
    std::shared_ptr<TTexture> GetItemGlow(const std::shared_ptr<TTexture>& source) override
    {
        if (!source)
            return nullptr;
        std::shared_ptr<TTexture>& glow = mGlows[source.get()];
        if (!glow)
            glow = MakePicture(1, 1);
        return glow;
    }
    void ApplyItemTexture(int32_t itemId, const std::shared_ptr<TTexture>& texture) override
    {
        dressings.push_back({itemId, texture});
    }

    YOLT::Core::Entity root;
    YOLT::Core::GameUserData record;
    std::map<std::string, std::pair<int, int>> sizes;
    std::set<std::string> missing;
    std::vector<std::string> sounds;
    std::vector<Dressing> dressings;

private:
    std::map<std::string, std::shared_ptr<TTexture>> mTextures;
    std::map<const TTexture*, std::shared_ptr<TTexture>> mGlows;
};

} // namespace CustomizationTesting
