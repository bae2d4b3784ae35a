/*
 * Holds one texture's pixel surface together with its flags, the size of the picture it holds, its
 * borders and the names of the files it was loaded from. Load splits the options off the name,
 * adds them to the flags and finds the file; LoadFound then decodes the image and any mask and
 * hands the pixels to AdoptPixels, which either takes over the decoder's buffer or copies it into
 * a surface made by CreateSurface. The recorded names let Restore rebuild a released surface by
 * loading the same files again. Every write path ends in KeepOpaque, so a texture without the
 * alpha flag keeps alpha 255.
 */
#include "engine/graphics/TTextureData.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/image/ImageFile.h"
#include "engine/graphics/image/TDecodedImage.h"

#include <algorithm>
#include <cstring>

namespace {

bool Contains(const TString& text, const char* part)
{
    return text.Find(part) >= 0;
}

bool HasImageExtension(const TString& name)
{
    // The extension counts anywhere in the name, so "a.png.bak" also counts as having one.
    return Contains(name, ".png") || Contains(name, ".jpg");
}

// The flags with the words of an options text ("?alpha,mipmap") applied; each word is
// found anywhere in the text, so "?simpleton" asks for a simple texture.
uint8_t WithOptions(uint8_t flags, const TString& options)
{
    if (Contains(options, "slow"))
        flags |= TTextureData::kSlow | TTextureData::kSimple;
    if (Contains(options, "simple"))
        flags |= TTextureData::kSimple;
    if (Contains(options, "alpha")) {
        flags |= TTextureData::kAlpha;
        // An explicit "alpha" keeps the alpha channel even when a PNG has none, because LoadFound
        // only consults the image while kAlphaFromImage is set.
        flags &= ~TTextureData::kAlphaFromImage;
    }
    if (Contains(options, "mipmap"))
        flags |= TTextureData::kMipmap;
    return flags;
}

int PowerOfTwoAtLeast(int side)
{
    // The smallest power of two not below side, for example 300 gives 512; a side of 0 or 1 gives
    // 1.
    int power = 1;
    while (power < side)
        power *= 2;
    return power;
}

bool IsSquareTexturesOnly()
{
    const TDxDisplayHandler* display = TDxDisplayHandler::Get();
    return display != nullptr && display->IsSquareTexturesOnly();
}

void MarkDisplayBroken()
{
    if (TDxDisplayHandler* display = TDxDisplayHandler::Get())
        display->GetSetup().MarkBrokenThrottled();
}

TSurface* BackBuffer()
{
    TDxDisplayHandler* display = TDxDisplayHandler::Get();
    return display != nullptr ? display->GetBackBuffer() : nullptr;
}

// Whether the image file a name stands for is there.
bool ImageFileExists(const TString& name)
{
    return TTextureData::FindImageFile(name).Length() > 0;
}

} // namespace

TString TTextureData::FindImageFile(const TString& fileName)
{
    // Only the last "?" separates the name from the options, so a "?" earlier in the name stays
    // part of the name.
    const int question = fileName.FindChar('?', TString::kBackwards);
    const TString name = question >= 0 ? fileName.Substr(0, question) : fileName;
    const TString options = question >= 0 ? fileName.Substr(question) : TString();
    // A name that exists as given is returned whole, options included, which is what Load would
    // read.
    if (FileExists(name))
        return fileName;
    // An explicit extension that is not there is final; no other extension is tried.
    if (HasImageExtension(name))
        return TString();
    for (const char* extension : {".png", ".jpg"}) {
        if (FileExists(name + extension))
            return name + extension + options;
    }
    return TString();
}

void TTextureData::SetImageSize(int width, int height)
{
    mImageWidth = width;
    mImageHeight = height;
}

void TTextureData::GetSurfaceSize(int& width, int& height) const
{
    // Adding 1 and clearing the low bit rounds up to even: a 5-wide picture with a border of 1
    // gives 7, then 8.
    width = (mImageWidth + 2 * mBorderX + 1) & ~1;
    height = (mImageHeight + 2 * mBorderY + 1) & ~1;
}

bool TTextureData::Load(const TString& fileName, const TString& maskName)
{
    TString name = fileName;
    TString options;
    const int question = fileName.FindChar('?', TString::kBackwards);
    if (question >= 0) {
        options = fileName.Substr(question);
        name = fileName.Substr(0, question);
        // The options are added to the flags before the file is found, so the recursive calls
        // below add them again, which changes nothing.
        mFlags = WithOptions(mFlags, options);
    }
    if (FileExists(name))
        return LoadFound(name, options, maskName);
    if (HasImageExtension(name))
        return false;
    // Each recursive name ends in an extension, so it either loads or stops at the check above;
    // the recursion is at most one level deep.
    return Load(name + ".png" + options, maskName) || Load(name + ".jpg" + options, maskName);
}

// name is an existing file; options is the text from its "?" on, or empty.
bool TTextureData::LoadFound(const TString& name, const TString& options, const TString& maskName)
{
    // Without "slow" the limit goes to the readers, which refuse a larger picture from its
    // header before decoding a byte of it.
    const int maxSide = (mFlags & kSlow) != 0 ? TDecodedImage::kMaxSide : kMaxLoadSide;
    TDecodedImage image;
    if (!ReadImageFile(name, image, maxSide))
        return false;
    // Only a PNG with kAlphaFromImage still set lets the decoded image switch kAlpha on or off; a
    // JPEG leaves the flags alone.
    if (Contains(name, ".png") && (mFlags & kAlphaFromImage) != 0)
        mFlags = image.HasAlpha() ? (mFlags | kAlpha) : (mFlags & ~kAlpha);
    if (maskName.Length() > 0) {
        if (!FileExists(maskName)) {
            // The decoded picture is dropped before the retries, which decode it again with the
            // mask name plus ".jpg", then ".png".
            image.Reset();
            if (HasImageExtension(maskName))
                return false;
            return Load(name + options, maskName + ".jpg") ||
                   Load(name + options, maskName + ".png");
        }
        // A mask file whose name has neither extension is ignored.
        if (HasImageExtension(maskName)) {
            TDecodedImage mask;
            if (!ReadImageFile(maskName, mask, maxSide))
                return false;
            // The mask is applied before the surface is made, so the surface receives the combined
            // pixels.
            image.TakeAlphaFrom(mask);
        }
    }

    // Within maxSide the square and the height stay within it too.
    const int side = image.GetSize();
    // For example, a 300 x 200 picture on a device that accepts any shape gets a height of 256,
    // while on a square-only device a non-simple texture gets the square's side.
    const int height =
        IsSquareTexturesOnly() && !IsSimple() ? side : PowerOfTwoAtLeast(image.GetHeight());
    const int width = image.GetWidth();
    const int imageHeight = image.GetHeight();
    // Width and height are read before the buffer is given up, because AdoptPixels may take it
    // from the image.
    if (!AdoptPixels(image, height))
        return false;
    // The borders centre the picture on the surface: a side of 512 and a width of 300 give a
    // border of 106.
    mBorderX = (side - width) / 2;
    mBorderY = (height - imageHeight) / 2;
    // This comes after AdoptPixels because CreateSurface set the image size to the surface size;
    // the picture's own size is wanted here.
    SetImageSize(width, imageHeight);
    // The names are stored only after a successful load, so a failed Load keeps the previous ones
    // for Restore.
    mSourceName = name + options;
    mMaskName = maskName;
    return true;
}

bool TTextureData::AdoptPixels(TDecodedImage& image, int height)
{
    const int side = image.GetSize();
    // Square enough when the height already equals the side, when the texture is simple, or when
    // the device takes any shape.
    const bool square = side == height || IsSimple() || !IsSquareTexturesOnly();
    // A copy is made when the buffer has fewer rows than the surface needs, when the side is over
    // the limit, or when the device needs a shape the buffer does not have; CreateSurface then
    // refuses an oversized side.
    if (height > image.GetRows() || side > kMaxSurfaceSide || !square) {
        if (!CreateSurface(side, height, false))
            return false;
        SetPixels(side, image.GetRows(), image.GetPixels());
        return true;
    }
    // The surface's rows are the buffer's first rows (all of them, but on a display of
    // square textures only): it takes the buffer over.
    mLocked = false;
    mSurface = std::make_unique<TSurface>(side, height, image.TakePixels());
    KeepOpaque(mSurface->GetBounds());
    return true;
}

bool TTextureData::CreateSurface(int width, int height, bool)
{
    mLocked = false;
    // The requested size becomes the picture's size even when the surface is refused or enlarged
    // below.
    SetImageSize(width, height);
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        TraceLog("graphics: texture: cannot make a %dx%d surface", width, height);
        mSurface.reset();
        return false;
    }
    if (!IsSimple() && width != height && IsSquareTexturesOnly()) {
        // A square device gets the larger power of two of the two sides, at least 2: a 300 x 100
        // request gives 512 x 512, while the image size stays 300 x 100.
        const int side = std::max({2, PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height)});
        width = side;
        height = side;
    }
    mSurface = std::make_unique<TSurface>(width, height);
    KeepOpaque(mSurface->GetBounds());
    return true;
}

void TTextureData::ReleaseSurface()
{
    mSurface.reset();
    mLocked = false;
}

void TTextureData::Restore()
{
    // An existing surface survived the display change and is kept as it is.
    if (mSurface)
        return;
    if (mSourceName.Length() > 0) {
        RestoreFromFiles();
        return;
    }
    // A texture made by code has no files, so it comes back as an empty surface of its recorded
    // picture size.
    if (!CreateSurface(mImageWidth, mImageHeight, true)) {
        TraceLog(
            "graphics: texture: cannot remake its %dx%d surface (border %d,%d) for the display",
            mImageWidth, mImageHeight, mBorderX, mBorderY);
        MarkDisplayBroken();
    }
}

void TTextureData::RestoreFromFiles()
{
    // Load replaces the names when it succeeds; keep them for the messages.
    const TString source = mSourceName;
    const TString mask = mMaskName;
    if (Load(source, mask))
        return;
    const bool hasMask = mask.Length() > 0;
    // The mask line is chosen only when a mask was recorded.
    if (hasMask)
        TraceLog(kRereadPairFailedLog, source.CStr(), mask.CStr());
    else
        TraceLog(kRereadFailedLog, source.CStr());
    // A file that is gone will not come back by trying again; otherwise the device, not
    // the data, failed, and the display is restored once more later.
    if (!ImageFileExists(source) || (hasMask && !ImageFileExists(mask)))
        return;
    // The files are still there, so the failure is taken as a device problem and a later restore
    // is asked for.
    MarkDisplayBroken();
}

bool TTextureData::SetPixels(int width, int height, const uint32_t* pixels)
{
    if (!mSurface || pixels == nullptr)
        return false;
    // The source rows keep their full width as the stride even when the surface cuts the copied
    // columns shorter.
    const int columns = std::min(width, mSurface->GetWidth());
    const int rows = std::min(height, mSurface->GetHeight());
    if (columns <= 0 || rows <= 0)
        return true;
    for (int y = 0; y < rows; ++y)
        std::memcpy(mSurface->Row(y), pixels + static_cast<size_t>(y) * width,
                    static_cast<size_t>(columns) * sizeof(uint32_t));
    // Only the written corner is made opaque again.
    KeepOpaque(TRect(0, 0, columns, rows));
    return true;
}

void TTextureData::Blit(int x, int y, const TRect* source, TTextureData* target)
{
    TSurface* destination = target != nullptr ? target->GetSurface() : BackBuffer();
    if (!mSurface || destination == nullptr)
        return;
    // The default is the picture's size, not the surface's, so borders and padding beyond it are
    // not copied.
    const TRect from = source != nullptr ? *source : TRect(0, 0, mImageWidth, mImageHeight);
    if (destination == mSurface.get()) {
        const TSurface copy = *mSurface; // the areas may overlap
        destination->Copy(copy, from, x, y);
    } else {
        destination->Copy(*mSurface, from, x, y);
    }
    // The back buffer is not a texture, so only a target texture has its alpha restored over the
    // copied rectangle.
    if (target != nullptr)
        target->KeepOpaque(TRect(x, y, x + (from.right - from.left), y + (from.bottom - from.top)));
}

void TTextureData::Clear()
{
    if (!mSurface)
        return;
    mSurface->Fill(mSurface->GetBounds(), 0);
    KeepOpaque(mSurface->GetBounds());
}

bool TTextureData::Lock(uint32_t*& pixels, int& pitch)
{
    if (!mSurface || mLocked)
        return false;
    mLocked = true;
    pixels = mSurface->GetPixels();
    pitch = mSurface->GetPitch();
    return true;
}

void TTextureData::Unlock()
{
    if (!mLocked)
        return;
    mLocked = false;
    // Code may have written any pixel through the lock, so the whole surface is made opaque again.
    KeepOpaque(mSurface->GetBounds());
}

void TTextureData::KeepOpaque(const TRect& rect)
{
    // Without a surface there is nothing to fix; with the alpha flag the written alpha bytes are
    // left as they are.
    if (mSurface && !HasAlpha())
        mSurface->MakeOpaque(rect);
}
