/*
 * Implements the texture asset over its TTextureData. The getters turn a name and flags into a
 * cache key and return the cached texture under it, or else register a new one and load it; each
 * hit or fresh load is handed to the cache's Keep. Textures made by Create enter the cache under
 * an address-based key, which their destructor removes. Drawing builds a four-vertex fan from a
 * draw state and passes it, with the texture bound, to the live renderer inside its 2D state.
 * Blit, CopyTo and Save work on the picture's pixels directly, and Blit does so only outside
 * frames and render targets.
 */
#include "engine/graphics/TTexture.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/BuildQuad.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TVertexArray.h"
#include "engine/graphics/image/JpegImage.h"
#include "engine/graphics/image/PngImage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

TString UnnamedKey(const TTexture* texture)
{
    // The address in hex keeps the key distinct among live textures; the destructor recomputes it
    // the same way to remove the entry.
    return TString::Printf("%lx:tex:r",
                           static_cast<unsigned long>(reinterpret_cast<uintptr_t>(texture)));
}

// source cut to the picture, or the whole picture when source is null. The picture's
// own size counts, also for a texture whose GetWidth answers for a part of it.
TRect PartOfPicture(const TRect* source, const TTextureData& data)
{
    // Example: a 32 by 32 picture and source (-10, 0, 50, 40) give (0, 0, 32, 32).
    const int width = data.GetImageWidth();
    const int height = data.GetImageHeight();
    if (source == nullptr)
        return TRect(0, 0, width, height);
    return TRect(std::max(source->left, 0), std::max(source->top, 0),
                 std::min(source->right, width), std::min(source->bottom, height));
}

} // namespace

TAsset::TClassId TTexture::ClassId()
{
    // The address of a function-local static is distinct for this class and stable for the
    // process, which is all IsKindOf compares.
    static const char id = 0;
    return &id;
}

TTexture::~TTexture()
{
    // Only a texture with no source name removes the address key; named textures are left to the
    // cache.
    if (mData.GetSourceName().Length() == 0)
        GetCache().Remove(UnnamedKey(this));
}

TAssetManager& TTexture::GetCache()
{
    return TGraphicsHost::Get().GetAssetCache();
}

uint64_t TTexture::GetCachedSurfaceBytes()
{
    uint64_t bytes = 0;
    // Only textures are counted, picked out by class id among the live assets.
    GetCache().ForEachLive([&bytes](TAsset& asset) {
        if (asset.IsKindOf(ClassId()))
            bytes += asset.GetMemoryBytes();
    });
    return bytes;
}

uint64_t TTexture::GetMemoryBytes() const
{
    // Counted over the surface, not the picture: a 100 by 60 picture on a 128 by 64 surface counts
    // 32768 bytes.
    return uint64_t(mData.GetSurfaceWidth()) * uint64_t(mData.GetSurfaceHeight()) *
           sizeof(uint32_t);
}

TString TTexture::MakeKey(const TString& name, bool alpha, bool mipmap, bool simple)
{
    TString key = name;
    // Backslashes become slashes so both separator styles share one key: "ui\panel" with alpha
    // gives "ui/panel:a:tex".
    key.Replace("\\", "/", TString::kAll);
    return key + (alpha ? ":a" : "") + (mipmap ? ":m" : "") + (simple ? ":s" : "") + ":tex";
}

TString TTexture::MakeMaskKey(const TString& name, const TString& maskName, bool mipmap,
                              bool simple)
{
    return name + ":" + maskName + (mipmap ? ":m" : "") + (simple ? ":s" : "") + ":tex";
}

std::shared_ptr<TTexture> TTexture::FindCached(const TString& key)
{
    return AssetCast<TTexture>(GetCache().Find(key));
}

std::shared_ptr<TTexture> TTexture::Register(const TString& key)
{
    auto texture = std::make_shared<TTexture>();
    GetCache().Add(key, texture);
    return texture;
}

std::shared_ptr<TTexture> TTexture::Load(const TString& key, const TString& name,
                                         const TString& maskName, uint8_t flags)
{
    // A hit goes through Keep as well, so an active retainer also holds textures found in the
    // cache.
    if (std::shared_ptr<TTexture> cached = FindCached(key)) {
        GetCache().Keep(cached);
        return cached;
    }
    // Registered before loading, so the key is already taken while the file loads.
    std::shared_ptr<TTexture> texture = Register(key);
    texture->mData.SetFlags(flags);
    if (!texture->mData.Load(name, maskName))
        return nullptr; // its cache entry expires with it
    GetCache().Keep(texture);
    return texture;
}

std::shared_ptr<TTexture> TTexture::LoadNamed(const TString& name, bool alpha, bool mipmap,
                                              bool simple, uint8_t flags)
{
    const TString key = MakeKey(name, alpha, mipmap, simple);
    if (std::shared_ptr<TTexture> cached = FindCached(key)) {
        GetCache().Keep(cached);
        return cached;
    }
    // The key of the file itself: "ui/panel" and "ui/panel.png" are one texture.
    const TString file = TTextureData::FindImageFile(name);
    // When no file is found, the key as asked is used and loading reports the failure. Example:
    // "ui/panel" finding "ui/panel.png" loads under "ui/panel.png:tex" and also enters
    // "ui/panel:tex", so a later request under either name is a cache hit.
    const TString fileKey = file.Length() > 0 ? MakeKey(file, alpha, mipmap, simple) : key;
    std::shared_ptr<TTexture> texture = Load(fileKey, name, TString(), flags);
    if (texture && !(fileKey == key))
        GetCache().Add(key, texture);
    return texture;
}

std::shared_ptr<TTexture> TTexture::Get(const TString& name, int flags)
{
    // kGetOpaque only withholds kAlphaFromImage and never enters the key, so Get(name, kGetOpaque)
    // and Get(name) share one key and whichever loads first decides the alpha.
    const bool alpha = (flags & kGetAlpha) != 0;
    const bool mipmap = (flags & kGetMipmap) != 0;
    uint8_t dataFlags = mipmap ? TTextureData::kMipmap : 0;
    if (alpha)
        dataFlags |= TTextureData::kAlpha;
    else if ((flags & kGetOpaque) == 0)
        dataFlags |= TTextureData::kAlphaFromImage;
    return LoadNamed(name, alpha, mipmap, false, dataFlags);
}

std::shared_ptr<TTexture> TTexture::GetWithMask(const TString& name, const TString& maskName,
                                                int flags)
{
    const bool mipmap = (flags & kGetMipmap) != 0;
    // A mask texture always gets kAlpha, so its key carries no alpha marker.
    const uint8_t dataFlags = TTextureData::kAlpha | (mipmap ? TTextureData::kMipmap : 0);
    return Load(MakeMaskKey(name, maskName, mipmap, false), name, maskName, dataFlags);
}

std::shared_ptr<TTexture> TTexture::GetSimple(const TString& name)
{
    // The ":s" in the key keeps a simple texture apart from a drawable one of the same file.
    return LoadNamed(name, false, false, true,
                     TTextureData::kSimple | TTextureData::kAlphaFromImage);
}

std::shared_ptr<TTexture> TTexture::Create(int width, int height, bool alpha)
{
    auto texture = std::make_shared<TTexture>();
    TTextureData& data = texture->GetData();
    data.SetFlags(alpha ? TTextureData::kAlpha : 0);
    if (!data.CreateSurface(width, height, true))
        return nullptr;
    // Not passed to Keep, so a retainer never holds a texture made by code; it lives only as long
    // as its holders.
    GetCache().Add(UnnamedKey(texture.get()), texture);
    return texture;
}

bool TTexture::MakeQuad(const DrawState& state, TLitVertex quad[4]) const
{
    // A simple texture may have a surface but is never drawn as a texture.
    if (mData.GetSurface() == nullptr || IsSimple())
        return false;
    const TRect rect = (state.flags & DrawState::kUseSourceRect) != 0
                           ? state.sourceRect
                           : TRect(0, 0, GetWidth(), GetHeight());
    const float w = static_cast<float>(rect.right - rect.left);
    const float h = static_cast<float>(rect.bottom - rect.top);
    // Without an origin the quad is centred: a 64 by 32 rectangle spans corners (-32, -16) to (32,
    // 16).
    const TVec2 offset = (state.flags & DrawState::kUseOrigin) != 0
                             ? TVec2(-state.origin.x, -state.origin.y)
                             : TVec2(-w / 2.0f, -h / 2.0f);
    TVec2 corners[4] = {TVec2(offset.x, offset.y), TVec2(offset.x + w, offset.y),
                        TVec2(offset.x + w, offset.y + h), TVec2(offset.x, offset.y + h)};
    // Swapping the y of opposite corners flips the quad top to bottom while the texture
    // coordinates stay put; the x swaps below flip it left to right.
    if ((state.flags & DrawState::kMirrorY) != 0) {
        std::swap(corners[0].y, corners[2].y);
        std::swap(corners[1].y, corners[3].y);
    }
    if ((state.flags & DrawState::kMirrorX) != 0) {
        std::swap(corners[0].x, corners[1].x);
        std::swap(corners[2].x, corners[3].x);
    }
    // Over the surface's size, so that what lies beyond the picture is never shown.
    const float surfaceWidth = static_cast<float>(mData.GetSurfaceWidth());
    const float surfaceHeight = static_cast<float>(mData.GetSurfaceHeight());
    TTexCoordRect texCoords;
    // Example: a 100 by 60 picture on a 128 by 64 surface gives right 0.78125 and bottom 0.9375.
    texCoords.left = rect.left / surfaceWidth;
    texCoords.top = rect.top / surfaceHeight;
    texCoords.right = rect.right / surfaceWidth;
    texCoords.bottom = rect.bottom / surfaceHeight;
    BuildQuad(TVec2(), quad, corners, texCoords, state.matrix, state.alpha, state.tint);
    return true;
}

void TTexture::Draw(const DrawState& state)
{
    TRenderer* renderer = TRenderer::Get();
    if (renderer == nullptr || !renderer->IsIn2d())
        return;
    // The renderer takes the texture by shared pointer; a texture not owned by one gives an empty
    // lock and draws nothing.
    std::shared_ptr<TTexture> self = std::static_pointer_cast<TTexture>(weak_from_this().lock());
    TLitVertex quad[4];
    if (!self || !MakeQuad(state, quad))
        return;
    renderer->SetTexture(self);
    // Without a blend mode in the state, the renderer keeps whichever mode was set last.
    if (state.blendMode)
        renderer->SetBlendMode(*state.blendMode);
    renderer->DrawVertices(TPrimitiveType::TriangleFan, TVertexArray(quad, 4));
}

void TTexture::DrawAt(float x, float y, float alpha, float scale, float rotation, int flags)
{
    TRenderer* renderer = TRenderer::Get();
    // The surface is checked first, so no draw state is built for a texture that cannot draw.
    if (renderer == nullptr || !renderer->IsIn2d() || mData.GetSurface() == nullptr)
        return;
    DrawState state(TVec2(x, y), alpha, scale, flags);
    state.matrix.Rotate(rotation);
    Draw(state);
}

void TTexture::Blit(int x, int y, const TRect* source, TTexture* target)
{
    if (mData.GetSurface() == nullptr)
        return;
    // IsDrawing covers both a frame and a render target; with no renderer at all the blit
    // proceeds.
    if (TRenderer* renderer = TRenderer::Get(); renderer != nullptr && renderer->IsDrawing())
        return;
    const TRect rect = PartOfPicture(source, mData);
    mData.Blit(x, y, &rect, target != nullptr ? &target->mData : nullptr);
}

bool TTexture::CopyTo(int x, int y, const TRect* source, TTexture& destination)
{
    uint32_t* from = nullptr;
    int fromPitch = 0;
    if (!Lock(from, fromPitch))
        return false;
    uint32_t* to = nullptr;
    int toPitch = 0;
    // If the destination cannot be locked, the source is unlocked before failing so neither stays
    // locked; copying a texture onto itself fails here because only one Lock is allowed at a time.
    if (!destination.Lock(to, toPitch)) {
        Unlock();
        return false;
    }
    const TRect rect = PartOfPicture(source, mData);
    destination.mData.GetSurface()->Copy(*mData.GetSurface(), rect, x, y);
    destination.Unlock();
    Unlock();
    return true;
}

TString TTexture::GetSourceKey() const
{
    return mData.GetSourceName() + "." + mData.GetMaskName();
}

bool TTexture::Save(const TString& fileName, float quality)
{
    // Any ".jpg" in the name selects JPEG, even when ".png" also appears.
    const bool jpeg = fileName.Find(".jpg") >= 0;
    if (!jpeg && fileName.Find(".png") < 0) {
        TraceLog(kSaveRefusedLog, fileName.CStr());
        return false;
    }
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!Lock(pixels, pitch))
        return false;
    // pitch counts pixels, so pitch * 4 is the row length in bytes; only the picture's width and
    // height are written, not the surface's.
    const bool saved = jpeg ? WriteJpegImage(fileName, quality, mData.GetImageWidth(),
                                             mData.GetImageHeight(), pitch * 4, pixels)
                            : WritePngImage(fileName, pixels, mData.GetImageWidth(),
                                            mData.GetImageHeight(), pitch * 4);
    // Unlocked whatever the writer answered.
    Unlock();
    return saved;
}
