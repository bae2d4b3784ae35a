/*
 * Loads and caches animated textures: Get looks up MakeKey's key in the asset cache, or creates a
 * texture, reads its frames with LoadAnimation from an XML or ANM file and then loads the frame
 * sheet into the texture data with LoadImage. LoadAnimation must run first because it supplies the
 * folder and the image and mask names that LoadImage uses. After that, a single current frame
 * chooses what the size queries and MakeQuad describe, and MakeQuad turns that frame's rectangle,
 * registration point, transform and alpha into a DrawState for the base texture's MakeQuad.
 */
#include "engine/graphics/anim/TAnimatedTexture.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/anim/AnimationAnm.h"
#include "engine/graphics/anim/AnimationLogLines.h"
#include "engine/graphics/anim/AnimationXml.h"

#include <algorithm>

namespace {

// The file an animation name stands for: the name, else name.xml, else name.anm; empty
// when none exists.
TString FindAnimationFile(const TString& name)
{
    for (const char* extension : {"", ".xml", ".anm"}) {
        const TString candidate = name + TString(extension);
        if (FileExists(candidate))
            return candidate;
    }
    return TString();
}

// The name up to and including its last "/" or "\", or "" when it has neither.
TString FolderOf(const TString& name)
{
    const int slash =
        std::max(name.FindChar('/', TString::kBackwards), name.FindChar('\\', TString::kBackwards));
    // With no slash, FindChar gives -1 on both searches, so the substring has length 0 and the
    // folder is empty.
    return name.Substr(0, slash + 1);
}

} // namespace

TAsset::TClassId TAnimatedTexture::ClassId()
{
    // The address of this function-local static is the class identity; it is unique and the same
    // on every call.
    static const char id = 0;
    return &id;
}

TString TAnimatedTexture::MakeKey(const TString& name, const TString& image, const TString& mask)
{
    // The key includes the image and mask names, so one animation file with different sheets gives
    // separate cache entries.
    return name + ":" + image + ":" + mask;
}

std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Get(const TString& name, const TString& image,
                                                        const TString& mask)
{
    const TString key = MakeKey(name, image, mask);
    if (std::shared_ptr<TAnimatedTexture> cached =
            AssetCast<TAnimatedTexture>(GetCache().Find(key))) {
        // A cache hit is kept with the retainer again before it is returned.
        GetCache().Keep(cached);
        return cached;
    }
    auto texture = std::make_shared<TAnimatedTexture>();
    texture->mAnimation.fileName = name;
    // The texture is added to the cache before it is loaded, under the same key that later lookups
    // use.
    GetCache().Add(key, texture);
    if (!texture->LoadAnimation(image, mask) || !texture->LoadImage())
        return nullptr; // its cache entry expires with it
    GetCache().Keep(texture);
    return texture;
}

bool TAnimatedTexture::LoadAnimation(const TString& image, const TString& mask)
{
    const TString& name = mAnimation.fileName;
    const TString file = FindAnimationFile(name);
    if (file.Length() == 0) {
        TraceLog(kAnimationNotFoundLog, name.CStr());
        return false;
    }
    bool loaded = false;
    // The extension test is case-insensitive and looks anywhere in the name, so a file found under
    // its bare name is read only when that name already contains ".xml" or ".anm".
    if (file.Find(".xml", TString::kNoCase) >= 0) {
        loaded = LoadAnimationXml(file, mAnimation);
    } else if (file.Find(".anm", TString::kNoCase) >= 0) {
        loaded = LoadAnimationAnm(file, mAnimation);
    } else {
        TraceLog("graphics: animation: %s: the name has neither .xml nor .anm", file.CStr());
    }
    if (!loaded)
        return false;
    // The folder comes from the requested name, which shares its folder with the file that was
    // found.
    mAnimation.folder = FolderOf(name);
    // The caller's names override the ones read from the file only when they are non-empty.
    if (image.Length() > 0)
        mAnimation.imageName = image;
    if (mask.Length() > 0)
        mAnimation.maskName = mask;
    return true;
}

bool TAnimatedTexture::LoadImage()
{
    TTextureData& data = GetData();
    // The sheet always gets an alpha channel; clearing kAlphaFromImage keeps a PNG without alpha
    // from switching it off again.
    data.SetFlags(static_cast<uint8_t>((data.GetFlags() | TTextureData::kAlpha) &
                                       ~TTextureData::kAlphaFromImage));
    const TString& folder = mAnimation.folder;
    const TString& image = mAnimation.imageName;
    const TString& mask = mAnimation.maskName;
    // The folder-relative pair is tried first, then the names as given; each Load reports failure
    // without leaving a new surface.
    if (mask.Length() > 0)
        return data.Load(folder + image, folder + mask) || data.Load(image, mask);
    return data.Load(folder + image) || data.Load(image);
}

void TAnimatedTexture::SetCurrentFrame(int index)
{
    // Minus one is accepted and means no current frame; any other rejected index leaves the
    // current frame unchanged.
    if (index < -1 || index >= GetFrameCount())
        return;
    mAnimation.currentFrame = index;
}

TRect TAnimatedTexture::GetFrameRect(int index) const
{
    const TAnimationFrame* frame = mAnimation.FindFrame(index);
    if (frame == nullptr)
        return TRect();
    return TRect(frame->x, frame->y, frame->x + frame->w, frame->y + frame->h);
}

TVec2 TAnimatedTexture::GetFrameAnchor(int index) const
{
    const TAnimationFrame* frame = mAnimation.FindFrame(index);
    if (frame == nullptr)
        return TVec2();
    return TVec2(static_cast<float>(frame->regX), static_cast<float>(frame->regY));
}

bool TAnimatedTexture::FindFramePoint(int index, const TString& name, int& x, int& y) const
{
    const TAnimationFrame* frame = mAnimation.FindFrame(index);
    if (frame == nullptr)
        return false;
    for (const TAnimationAnchor& anchor : frame->anchors) {
        if (anchor.name == name) {
            x = anchor.x;
            y = anchor.y;
            return true;
        }
    }
    return false;
}

int TAnimatedTexture::GetWidth() const
{
    const TAnimationFrame* frame = mAnimation.FindFrame(mAnimation.currentFrame);
    return frame != nullptr ? frame->w : 0;
}

int TAnimatedTexture::GetHeight() const
{
    const TAnimationFrame* frame = mAnimation.FindFrame(mAnimation.currentFrame);
    return frame != nullptr ? frame->h : 0;
}

bool TAnimatedTexture::MakeQuad(const DrawState& given, TLitVertex quad[4]) const
{
    const TAnimationFrame* frame = mAnimation.FindFrame(mAnimation.currentFrame);
    if (frame == nullptr)
        return false;
    DrawState state = given;
    if ((state.flags & DrawState::kUseOrigin) == 0) {
        state.flags |= DrawState::kUseOrigin;
        // The registration point becomes the origin only when the caller supplied none.
        state.origin = TVec2(static_cast<float>(frame->regX), static_cast<float>(frame->regY));
        if ((state.flags & DrawState::kMirrorX) != 0)
            state.origin.x = static_cast<float>(frame->w - frame->regX);
        if ((state.flags & DrawState::kMirrorY) != 0)
            state.origin.y = static_cast<float>(frame->h - frame->regY);
    }
    if (frame->HasTransform())
        state.matrix = frame->GetTransform() * state.matrix;
    // A zero-width frame draws nothing, so the quad is refused.
    if (frame->w == 0)
        return false;
    const TRect frameRect(frame->x, frame->y, frame->x + frame->w, frame->y + frame->h);
    if ((state.flags & DrawState::kUseSourceRect) != 0) {
        const TRect& asked = state.sourceRect;
        // A requested source rectangle is relative to the frame, so it is shifted by the frame's
        // position and then cut to the frame: a frame at (100, 0) with a request of (0, 0, 32, 32)
        // uses (100, 0, 132, 32).
        const TRect moved(asked.left + frame->x, asked.top + frame->y, asked.right + frame->x,
                          asked.bottom + frame->y);
        state.sourceRect.Intersect(moved, frameRect);
    } else {
        state.flags |= DrawState::kUseSourceRect;
        state.sourceRect = frameRect;
    }
    // The frame's alpha scales the caller's alpha, so each frame can fade on its own.
    state.alpha *= frame->alpha;
    return TTexture::MakeQuad(state, quad);
}

void TAnimatedTexture::DrawAt(float x, float y, float alpha, float scale, float rotation, int flags)
{
    DrawState state(TVec2(x, y), alpha, scale, flags);
    // The rotation is applied to the state's matrix rather than passed on as a separate value.
    state.matrix.Rotate(rotation);
    Draw(state);
}
