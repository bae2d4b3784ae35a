#include "engine/platform/TFrameFit.h"

#include <algorithm>
#include <cstdint>

TFrameFit TFrameFit::Make(int frameWidth, int frameHeight, int targetWidth, int targetHeight)
{
    TFrameFit fit;
    if (frameWidth < 1 || frameHeight < 1 || targetWidth < 1 || targetHeight < 1)
        return fit;
    fit.frameWidth = frameWidth;
    fit.frameHeight = frameHeight;
    // The side that fills the window is exact; the other is rounded to the nearest pixel.
    const int64_t wide = static_cast<int64_t>(targetWidth) * frameHeight;
    const int64_t tall = static_cast<int64_t>(targetHeight) * frameWidth;
    if (wide >= tall) {
        fit.height = targetHeight;
        fit.width = static_cast<int>((2 * tall / frameHeight + 1) / 2);
    } else {
        fit.width = targetWidth;
        fit.height = static_cast<int>((2 * wide / frameWidth + 1) / 2);
    }
    fit.width = std::clamp(fit.width, 1, targetWidth);
    fit.height = std::clamp(fit.height, 1, targetHeight);
    fit.left = (targetWidth - fit.width) / 2;
    fit.top = (targetHeight - fit.height) / 2;
    return fit;
}

int TFrameFit::Map(int at, int start, int size, int frameSize)
{
    if (size < 1 || frameSize < 1)
        return at;
    // Rounded down also left of (or above) the picture, so a bar maps wholly outside.
    const int64_t scaled = static_cast<int64_t>(at - start) * frameSize;
    const int64_t frame = scaled >= 0 ? scaled / size : -((-scaled + size - 1) / size);
    return static_cast<int>(frame);
}
