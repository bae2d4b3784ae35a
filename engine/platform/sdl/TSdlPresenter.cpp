#include "engine/platform/sdl/TSdlPresenter.h"

namespace {

// Copies width x height pixels into image and gives their size; null pixels or an empty
// size leave image empty.
void CopyImage(const uint32_t* pixels, int width, int height, std::vector<uint32_t>& image,
               int& imageWidth, int& imageHeight)
{
    image.clear();
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    image.assign(pixels, pixels + static_cast<size_t>(width) * height);
    imageWidth = width;
    imageHeight = height;
}

} // namespace

void TSdlPresenter::SetPointerImage(const uint32_t* pixels, int width, int height)
{
    CopyImage(pixels, width, height, mPointerPixels, mPointerWidth, mPointerHeight);
    OnPointerImage();
}

void TSdlPresenter::SetSideBarPicture(const uint32_t* pixels, int width, int height)
{
    CopyImage(pixels, width, height, mSideBarPixels, mSideBarWidth, mSideBarHeight);
    OnSideBarPicture();
}
