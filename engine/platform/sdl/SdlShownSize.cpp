/*
 * Takes SDL's size, then, on an X11 build with an X11 window, replaces it with the X server's own
 * attributes for the window; any failure keeps SDL's numbers.
 */
#include "engine/platform/sdl/SdlShownSize.h"

#include <SDL_syswm.h>

void GetSdlShownSize(SDL_Window* window, int& width, int& height)
{
    SDL_GetWindowSize(window, &width, &height);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
        width = attributes.width;
        height = attributes.height;
    }
#endif
}
