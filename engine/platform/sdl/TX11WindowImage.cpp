/*
 * Keeps an X11 window's picture in a MIT-SHM segment. Open gathers the display, window, visual and
 * a GC from SDL's window info into TParts, then FitWindow builds the shared image at the window's
 * size. Make creates the XImage, gets and attaches the segment, and checks the attach through a
 * temporary error handler; Free detaches and releases it. Put clips a rectangle to the stored
 * size, sends it with XShmPutImage and flushes. After a size change, FitWindow must run before
 * pixels are written again.
 */
#include "engine/platform/sdl/TX11WindowImage.h"

#include "engine/platform/TPlatformLog.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <SDL_syswm.h>
#include <algorithm>
#include <sys/ipc.h>
#include <sys/shm.h>

// The Xlib state is kept out of the header; sdlWindow is used only to read the window's current
// size.
struct TX11WindowImage::TParts
{
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
};

namespace {

// Set by the handler that stands in while the server is asked to attach a segment.
bool sAttachRefused = false;

// Returns 0 so that Xlib goes on instead of ending the process; any error seen during the sync
// counts as a refused attach.
int NoteAttachRefused(Display*, XErrorEvent*)
{
    sAttachRefused = true;
    return 0;
}

// Accepts only the 0x00RRGGBB layout; Make separately requires 32 bits per pixel.
bool HasTakenPixels(const Visual* visual)
{
    return visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
           visual->blue_mask == 0xff;
}

} // namespace

std::unique_ptr<TX11WindowImage> TX11WindowImage::Open(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto parts = std::make_unique<TParts>();
    parts->sdlWindow = window;
    parts->display = info.info.x11.display;
    parts->window = info.info.x11.window;
    if (XShmQueryExtension(parts->display) == False) {
        TPlatformLog::Write("display: the X server shares no memory (no MIT-SHM)");
        return nullptr;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(parts->display, parts->window, &attributes) == 0 ||
        !HasTakenPixels(attributes.visual)) {
        TPlatformLog::Write("display: the window's X visual is not 32-bit RGB");
        return nullptr;
    }
    parts->visual = attributes.visual;
    parts->depth = attributes.depth;
    // Created with default values and freed in the destructor.
    parts->gc = XCreateGC(parts->display, parts->window, 0, nullptr);
    std::unique_ptr<TX11WindowImage> image(new TX11WindowImage(std::move(parts)));
    // A window of zero size makes Make fail, so Open returns null; the image's destructor then
    // frees the GC.
    if (!image->FitWindow())
        return nullptr;
    return image;
}

TX11WindowImage::TX11WindowImage(std::unique_ptr<TParts> parts) : mParts(std::move(parts)) {}

TX11WindowImage::~TX11WindowImage()
{
    Free();
    if (mParts->gc != nullptr)
        XFreeGC(mParts->display, mParts->gc);
    XFlush(mParts->display);
}

bool TX11WindowImage::FitWindow()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mParts->sdlWindow, &width, &height);
    // At the same size the segment and its pixels are kept; otherwise the old one goes before the
    // new one is made.
    if (mParts->image != nullptr && width == mWidth && height == mHeight)
        return true;
    Free();
    return Make(width, height);
}

// The segment is marked for removal as soon as both sides have it: it goes with the
// process however it ends.
bool TX11WindowImage::Make(int width, int height)
{
    TParts& parts = *mParts;
    if (width <= 0 || height <= 0)
        return false;
    // The data pointer is null here because the pixels come from the segment attached below.
    XImage* image = XShmCreateImage(parts.display, parts.visual, parts.depth, ZPixmap, nullptr,
                                    &parts.segment, width, height);
    if (image == nullptr || image->bits_per_pixel != 32) {
        TPlatformLog::Write("display: no shared X image of %dx%d with 32-bit pixels", width,
                            height);
        if (image != nullptr)
            XDestroyImage(image);
        return false;
    }
    // The size comes from the server's row length, e.g. 4096 bytes per row times 768 rows for a
    // 1024-wide image without padding.
    parts.segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    void* memory = parts.segment.shmid >= 0 ? shmat(parts.segment.shmid, nullptr, 0) : nullptr;
    // shmat reports failure as (void*)-1, not as null.
    if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
        TPlatformLog::Write("display: no shared memory for a %dx%d image", width, height);
        if (parts.segment.shmid >= 0)
            shmctl(parts.segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    parts.segment.shmaddr = static_cast<char*>(memory);
    parts.segment.readOnly = False;
    image->data = parts.segment.shmaddr;
    // A server that cannot reach our memory (another machine, another IPC namespace)
    // refuses the attach: asked once, waiting for its answer.
    sAttachRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteAttachRefused);
    XShmAttach(parts.display, &parts.segment);
    // XSync waits for the server's answer, so an attach error reaches NoteAttachRefused before the
    // previous handler is restored.
    XSync(parts.display, False);
    XSetErrorHandler(previous);
    // The removal is marked whether or not the attach succeeded; the segment lasts while either
    // side still has it.
    shmctl(parts.segment.shmid, IPC_RMID, nullptr);
    if (sAttachRefused) {
        TPlatformLog::Write("display: the X server cannot share this process's memory");
        shmdt(parts.segment.shmaddr);
        XDestroyImage(image);
        return false;
    }
    // The size is stored only on success, because Put clips to it and Free clears it.
    parts.image = image;
    mWidth = width;
    mHeight = height;
    return true;
}

void TX11WindowImage::Free()
{
    TParts& parts = *mParts;
    if (parts.image == nullptr)
        return;
    // The server takes the detach after every put sent before it.
    XShmDetach(parts.display, &parts.segment);
    XDestroyImage(parts.image); // a shared image's pixels are not freed with it
    // Our mapping is dropped only after the detach request has been queued.
    shmdt(parts.segment.shmaddr);
    parts.image = nullptr;
    mWidth = 0;
    mHeight = 0;
}

// Null when no image exists, for example after FitWindow failed.
uint32_t* TX11WindowImage::GetPixels() const
{
    return mParts->image != nullptr ? reinterpret_cast<uint32_t*>(mParts->image->data) : nullptr;
}

int TX11WindowImage::GetPitch() const
{
    return mParts->image != nullptr ? mParts->image->bytes_per_line : 0;
}

void TX11WindowImage::Put()
{
    Put(0, 0, mWidth, mHeight);
}

void TX11WindowImage::Put(int x, int y, int width, int height)
{
    TParts& parts = *mParts;
    // Clipping example: Put(-10, 0, 50, 20) on a 100x100 picture sends columns 0 to 39 and rows 0
    // to 19.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, mWidth);
    const int bottom = std::min(y + height, mHeight);
    if (parts.image == nullptr || right <= left || bottom <= top)
        return;
    // The final False asks for no completion event, so nothing comes back from the server.
    XShmPutImage(parts.display, parts.window, parts.gc, parts.image, left, top, left, top,
                 static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), False);
    // The flush sends the request now without waiting for a reply.
    XFlush(parts.display);
}
