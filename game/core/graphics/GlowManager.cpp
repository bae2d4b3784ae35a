/*
 * Serves glow textures from two caches: a source with a file is keyed by its source key in
 * mByFile, and a texture made by code is keyed by its address in mByIdentity. For the address key,
 * a weak pointer checks that the address still belongs to the same texture. MakeEntry builds a
 * glow over the whole source and records the parameters it used, and GetGlow builds only on a
 * miss. The restore-list task calls Clear, which empties both maps so the next requests build
 * afresh.
 */
#include "game/core/graphics/GlowManager.h"

#include "engine/foundation/core/TTask.h"
#include "engine/graphics/TTexture.h"
#include "game/core/graphics/TextureManager.h"

namespace YOLT::Core::Texture {

namespace {

// The restore-list task: after a restore the cache is emptied.
class GlowCacheReset final : public TTask
{
public:
    explicit GlowCacheReset(GlowManager& manager) : mManager(manager) {}
    bool DoTask() override
    {
        mManager.Clear();
        return true;
    }

private:
    GlowManager& mManager;
};

} // namespace

GlowManager::GlowManager() : mRestore(std::make_unique<GlowCacheReset>(*this)) {}

GlowManager::~GlowManager() = default;

GlowManager::TexturePtr GlowManager::GetGlow(const TexturePtr& source, uint8_t radius,
                                             const TColor& colour, float strength, uint8_t passes)
{
    if (!source)
        return nullptr;
    // An empty source name leaves no file to key by, so the texture is cached by its identity
    // instead.
    if (source->GetData().GetSourceName().Length() == 0)
        return GetGlowByIdentity(source, radius, colour, strength, passes);
    const TString key = source->GetSourceKey();
    auto found = mByFile.find(key);
    // On a miss the glow is built and stored. On a hit the stored glow is returned even when
    // radius, colour, strength or passes differ from the first request.
    if (found == mByFile.end())
        found = mByFile.emplace(key, MakeEntry(source, radius, colour, strength, passes)).first;
    return found->second.glow;
}

void GlowManager::Clear()
{
    mByFile.clear();
    mByIdentity.clear();
}

GlowManager::Entry GlowManager::MakeEntry(const TexturePtr& source, uint8_t radius,
                                          const TColor& colour, float strength, uint8_t passes)
{
    Entry entry;
    entry.glow = TextureManager::Instance().CreateGlowTexture(
        source, TRect(0, 0, source->GetWidth(), source->GetHeight()), radius, colour, strength,
        passes);
    entry.radius = radius;
    entry.colour = colour;
    entry.strength = strength;
    entry.passes = passes;
    return entry;
}

GlowManager::TexturePtr GlowManager::GetGlowByIdentity(const TexturePtr& source, uint8_t radius,
                                                       const TColor& colour, float strength,
                                                       uint8_t passes)
{
    auto found = mByIdentity.find(source.get());
    // An entry whose texture died belongs to an earlier texture at the same address.
    if (found != mByIdentity.end() && found->second.source.lock() == source)
        return found->second.entry.glow;
    // Apart from Clear, dead entries are swept only here, when a new glow is about to be built.
    // This also removes a dead entry at this very address before operator[] makes a fresh one.
    ForgetDeadSources();
    IdentityEntry& made = mByIdentity[source.get()];
    made.source = source;
    made.entry = MakeEntry(source, radius, colour, strength, passes);
    return made.entry.glow;
}

void GlowManager::ForgetDeadSources()
{
    std::erase_if(mByIdentity, [](const auto& item) { return item.second.source.expired(); });
}

} // namespace YOLT::Core::Texture
