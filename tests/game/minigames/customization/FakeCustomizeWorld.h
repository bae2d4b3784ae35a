#pragma once

// A dressing-screen world for the piece tests on the fake activity (FakeEntityHost: 40 x
// 40 pictures unless the test gives a size, a name the test lists as missing has none,
// sounds only named, the record the host's own): each picture is filled with a pattern
// of its own so that a recolouring shows, glows are 1 x 1 pictures remembered by their
// source, and every dressing of the heroine is recorded in order.

#include "engine/graphics/TTexture.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/customization/CustomizeWorld.h"
#include "tests/support/FakeEntityHost.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace CustomizationTesting {

using namespace YOLT::CustomizationMinigame;

class FakeCustomizeWorld : public CoreTesting::FakeEntityHost, public CustomizeWorld
{
public:
    struct Dressing
    {
        int32_t itemId;
        std::shared_ptr<TTexture> texture;
    };

    FakeCustomizeWorld() { makePicture = &MakePicture; }
    ~FakeCustomizeWorld() override
    {
        // The pieces go before the world they point at.
        while (root.GetChildCount() > 0)
            root.RemoveChild(root.GetChild(root.GetChildCount() - 1));
        ClearMainLayer();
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

    YOLT::Core::EntityHost& GetActivity() override { return *this; }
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
    std::vector<Dressing> dressings;

private:
    std::map<const TTexture*, std::shared_ptr<TTexture>> mGlows;
};

} // namespace CustomizationTesting
