/*
 * Shows frames through an SDL renderer. Open makes the renderer, trying an accelerated one before
 * a software one, and then the textures. Present uploads a frame into the streaming frame texture,
 * and DrawFrame clears the target, paints the side bars, copies the frame where TFrameFit places
 * it, adds the pointer and presents. ShowAgain redraws from the kept texture without uploading
 * anything. The pointer and side-bar textures are remade from the base class's pixel copies
 * whenever those change, and by Restore, which remakes every texture and forgets the last frame.
 */
#include "engine/platform/sdl/TSdlRendererPresenter.h"

#include "engine/platform/TFrameFit.h"
#include "engine/platform/TPlatformLog.h"

namespace {

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync)
{
    // The vsync flag goes into both attempts, so a software fallback still asks for synchronised
    // presents.
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync))
        return renderer;
    TPlatformLog::Write("display: no accelerated renderer (%s); drawing in software",
                        SDL_GetError());
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync))
        return renderer;
    TPlatformLog::Write("display: cannot make a renderer for the window: %s", SDL_GetError());
    return nullptr;
}

} // namespace

std::unique_ptr<TSdlRendererPresenter> TSdlRendererPresenter::Open(SDL_Window* window, int width,
                                                                   int height, bool vsync)
{
    SDL_Renderer* renderer = CreateRenderer(window, vsync);
    if (renderer == nullptr)
        return nullptr;
    std::unique_ptr<TSdlRendererPresenter> presenter(
        new TSdlRendererPresenter(renderer, width, height));
    // Returning null here destroys the presenter, and its destructor frees the renderer and any
    // texture already made, so a failed Open leaves nothing behind.
    if (!presenter->CreateTextures())
        return nullptr;
    return presenter;
}

TSdlRendererPresenter::TSdlRendererPresenter(SDL_Renderer* renderer, int width, int height)
    : mRenderer(renderer), mWidth(width), mHeight(height)
{
}

TSdlRendererPresenter::~TSdlRendererPresenter()
{
    // The textures belong to the renderer and are destroyed before it.
    DestroyTextures();
    SDL_DestroyRenderer(mRenderer);
}

bool TSdlRendererPresenter::CreateTextures()
{
    // Any frame shown before is gone with the old texture; only a successful Upload sets this
    // again.
    mHasFrame = false;
    mFrame = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               mWidth, mHeight);
    if (mFrame == nullptr) {
        TPlatformLog::Write("display: cannot make the %dx%d frame texture: %s", mWidth, mHeight,
                            SDL_GetError());
        return false;
    }
    // The frame's alpha bytes mean nothing on the screen; in full screen it is stretched.
    SDL_SetTextureBlendMode(mFrame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(mFrame, SDL_ScaleModeLinear);
    // The pointer and side-bar textures are optional: their failures are logged inside and do not
    // fail CreateTextures.
    CreatePointerTexture();
    CreateSideBarTexture();
    return true;
}

void TSdlRendererPresenter::CreatePointerTexture()
{
    // An empty image (null pixels or a zero size handed to SetPointerImage) leaves mPointer null,
    // so DrawFrame draws no pointer.
    if (mPointerPixels.empty())
        return;
    mPointer = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 mPointerWidth, mPointerHeight);
    if (mPointer == nullptr) {
        // The game goes on without a pointer.
        TPlatformLog::Write("display: cannot make the pointer texture: %s", SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(mPointer, SDL_BLENDMODE_BLEND);
    // The pitch is in bytes over tightly packed rows, as CopyImage stored them: a 32-pixel-wide
    // pointer gives 128.
    SDL_UpdateTexture(mPointer, nullptr, mPointerPixels.data(), mPointerWidth * 4);
}

void TSdlRendererPresenter::DestroyPointerTexture()
{
    if (mPointer != nullptr)
        SDL_DestroyTexture(mPointer);
    mPointer = nullptr;
}

void TSdlRendererPresenter::CreateSideBarTexture()
{
    if (mSideBarPixels.empty())
        return;
    mSideBar = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 mSideBarWidth, mSideBarHeight);
    if (mSideBar == nullptr) {
        // The bars stay black.
        TPlatformLog::Write("display: cannot make the side bars' texture: %s", SDL_GetError());
        return;
    }
    // The picture is drawn opaque; its alpha bytes are ignored, like the frame's.
    SDL_SetTextureBlendMode(mSideBar, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(mSideBar, SDL_ScaleModeLinear);
    SDL_UpdateTexture(mSideBar, nullptr, mSideBarPixels.data(), mSideBarWidth * 4);
}

void TSdlRendererPresenter::DestroySideBarTexture()
{
    if (mSideBar != nullptr)
        SDL_DestroyTexture(mSideBar);
    mSideBar = nullptr;
}

void TSdlRendererPresenter::DestroyTextures()
{
    DestroySideBarTexture();
    DestroyPointerTexture();
    if (mFrame != nullptr)
        SDL_DestroyTexture(mFrame);
    mFrame = nullptr;
    mHasFrame = false;
}

std::string TSdlRendererPresenter::Describe() const
{
    SDL_RendererInfo info;
    // When SDL cannot describe the renderer, a generic name goes to the log instead.
    if (SDL_GetRendererInfo(mRenderer, &info) != 0)
        return "SDL renderer";
    std::string text = info.name != nullptr ? info.name : "?";
    if ((info.flags & SDL_RENDERER_ACCELERATED) != 0)
        text += ", accelerated";
    if ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0)
        text += ", vsync";
    return text;
}

bool TSdlRendererPresenter::Present(const uint32_t* pixels, int pitch)
{
    // When Upload fails (no frame texture after a failed Restore, or SDL refusing the pixels),
    // nothing is drawn.
    return Upload(pixels, pitch) && DrawFrame();
}

bool TSdlRendererPresenter::ShowAgain()
{
    return mHasFrame && DrawFrame();
}

bool TSdlRendererPresenter::Upload(const uint32_t* pixels, int pitch)
{
    // SDL wants the pitch in bytes while pitch counts pixels here: a pitch of 320 pixels gives
    // 1280.
    if (mFrame == nullptr || SDL_UpdateTexture(mFrame, nullptr, pixels, pitch * 4) != 0)
        return false;
    mHasFrame = true;
    return true;
}

bool TSdlRendererPresenter::DrawFrame()
{
    int targetWidth = 0;
    int targetHeight = 0;
    // The output size is read on every draw, so a window that was resized or made full screen is
    // fitted anew.
    if (SDL_GetRendererOutputSize(mRenderer, &targetWidth, &targetHeight) != 0)
        return false;
    const TFrameFit fit = TFrameFit::Make(mWidth, mHeight, targetWidth, targetHeight);
    // An empty fit, such as one for a zero-size output, shows nothing and reports failure.
    if (fit.IsEmpty())
        return false;
    // The bars beside a frame of another shape than the window's are black.
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    DrawSideBars(fit, targetWidth, targetHeight);
    const SDL_Rect place = {fit.left, fit.top, fit.width, fit.height};
    if (SDL_RenderCopy(mRenderer, mFrame, nullptr, &place) != 0)
        return false;
    // The pointer goes on last so it lies over the frame. It is placed in window pixels at its own
    // size and is not scaled with the frame.
    if (mPointerShown && mPointer != nullptr) {
        const SDL_Rect where = {mPointerLeft, mPointerTop, mPointerWidth, mPointerHeight};
        SDL_RenderCopy(mRenderer, mPointer, nullptr, &where);
    }
    SDL_RenderPresent(mRenderer);
    return true;
}

void TSdlRendererPresenter::DrawSideBars(const TFrameFit& fit, int targetWidth, int targetHeight)
{
    const int right = fit.left + fit.width;
    // The picture is drawn only when the bars stand left and right over the whole height, with at
    // least one column on each side. With bars above and below, they stay black. For a 1440-wide
    // frame placed at left 240 in a 1920-wide window, right is 1680 and each bar is 240 wide.
    if (mSideBar == nullptr || fit.top != 0 || fit.left < 1 || right >= targetWidth)
        return;
    const SDL_Rect left = {0, 0, fit.left, targetHeight};
    SDL_RenderCopy(mRenderer, mSideBar, nullptr, &left);
    // The right bar is the same picture flipped, so the two bars mirror each other about the
    // frame.
    const SDL_Rect mirrored = {right, 0, targetWidth - right, targetHeight};
    SDL_RenderCopyEx(mRenderer, mSideBar, nullptr, &mirrored, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
}

void TSdlRendererPresenter::SetVSync(bool on)
{
    // A refusal is only logged; the caller is not told.
    if (SDL_RenderSetVSync(mRenderer, on ? 1 : 0) != 0)
        TPlatformLog::Write("display: vsync %s refused: %s", on ? "on" : "off", SDL_GetError());
}

bool TSdlRendererPresenter::Restore()
{
    // Every texture is remade at the same sizes from the kept pixel copies. The frame itself must
    // come again through Present, since CreateTextures clears mHasFrame.
    DestroyTextures();
    return CreateTextures();
}

void TSdlRendererPresenter::OnPointerImage()
{
    // The texture is rebuilt rather than updated, since the new image's size may differ; an empty
    // image leaves none.
    DestroyPointerTexture();
    CreatePointerTexture();
}

void TSdlRendererPresenter::OnSideBarPicture()
{
    DestroySideBarTexture();
    CreateSideBarTexture();
}
