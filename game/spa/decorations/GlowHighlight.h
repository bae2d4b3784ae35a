#pragma once

// The highlight of a picture the player can click or drop onto: a child sprite of the
// picture's sprite in layer -1 (drawn behind it), hidden until shown, that holds the
// glow of the picture's texture from the owner's host (EntityHost::GetGlowTexture:
// radius 6, white, strength 6, one pass; none without a host). Both sprites are centred on the same
// point, so the glow frames the picture. Main thread only.

#include <cstdint>
#include <memory>

class TSprite;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::Velmora {

class GlowHighlight
{
public:
    static constexpr uint8_t kRadius = 6;
    static constexpr float kStrength = 6.0f;
    static constexpr uint8_t kPasses = 1;

    // Attaches a hidden glow sprite to picture (none for null).
    GlowHighlight(const std::shared_ptr<TSprite>& picture, Core::EntityHost* host);

    // Fetches the glow of the picture's texture again and shows it.
    void Show();
    void Hide();
    bool IsShown() const;
    // The glow sprite (null without a picture).
    const std::shared_ptr<TSprite>& GetSprite() const { return mGlow; }

private:
    std::shared_ptr<TSprite> mPicture; // the owner's sprite, which holds mGlow as a child
    std::shared_ptr<TSprite> mGlow;
    Core::EntityHost* mHost; // the owner's activity, which outlives its pieces
};

} // namespace YOLT::Velmora
