#pragma once

// The glow cache: one glow texture per source texture (TextureManager::CreateGlowTexture
// over the whole source), built on the first request and handed out again after that, so
// highlights and outlines are computed once. The first request for a source decides its
// glow: later requests get the cached texture whatever radius, colour, strength and
// passes they give.
//
// Sources are told apart by their files (TTexture::GetSourceKey: source name, ".", mask
// name), so every texture of one picture shares a glow. A texture made by code has no
// file: it is told apart by its own identity, its glow is kept only while it lives, and
// two such textures never share a glow.
//
// The game object owns the one GlowManager. It keeps a task in the engine's restore list
// that empties the cache after the display restored its surfaces, so later requests
// build their glows anew; the destructor takes that task out. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "game/core/graphics/RefreshTaskRegistration.h"

#include <cstdint>
#include <map>
#include <memory>

class TTexture;

namespace YOLT::Core::Texture {

class GlowManager
{
public:
    using TexturePtr = std::shared_ptr<TTexture>;

    GlowManager();
    ~GlowManager();
    GlowManager(const GlowManager&) = delete;
    GlowManager& operator=(const GlowManager&) = delete;

    // The cached glow of source, or a new one made with these parameters and cached.
    // Null for a null source (nothing cached).
    TexturePtr GetGlow(const TexturePtr& source, uint8_t radius, const TColor& colour,
                       float strength, uint8_t passes);
    // Forgets every glow (what the restore does).
    void Clear();
    size_t GetCachedCount() const { return mByFile.size() + mByIdentity.size(); }

private:
    struct Entry
    {
        TexturePtr glow;
        uint8_t radius = 0;
        TColor colour;
        float strength = 0.0f;
        uint8_t passes = 0;
    };
    // A glow of a texture made by code, with the texture it belongs to.
    struct IdentityEntry
    {
        std::weak_ptr<TTexture> source;
        Entry entry;
    };

    static Entry MakeEntry(const TexturePtr& source, uint8_t radius, const TColor& colour,
                           float strength, uint8_t passes);
    TexturePtr GetGlowByIdentity(const TexturePtr& source, uint8_t radius, const TColor& colour,
                                 float strength, uint8_t passes);
    // Drops the glows of textures made by code that have died.
    void ForgetDeadSources();

    std::map<TString, Entry> mByFile;
    std::map<const TTexture*, IdentityEntry> mByIdentity;
    RefreshTaskRegistration mRestore;
};

} // namespace YOLT::Core::Texture
