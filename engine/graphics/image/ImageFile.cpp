/*
 * Picks a decoder by a substring of the file name and counts the attempt before decoding, so
 * failed reads are counted too; other names get an emptied image and a trace line.
 */
#include "engine/graphics/image/ImageFile.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/image/ImageLogLines.h"
#include "engine/graphics/image/JpegImage.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "engine/graphics/image/TImageDecodeCounts.h"

bool ReadImageFile(const TString& name, TDecodedImage& image, int maxSide)
{
    // ".png" is tested first, so a name such as "a.png.jpg" goes to the PNG reader.
    if (name.Find(".png") >= 0) {
        TImageDecodeCounts::Get().Count(name);
        return ReadPngImage(name, image, maxSide);
    }
    if (name.Find(".jpg") >= 0) {
        TImageDecodeCounts::Get().Count(name);
        return ReadJpegImage(name, image, maxSide);
    }
    image.Reset();
    TraceLog(kImageNameRefusedLog, name.CStr());
    return false;
}
