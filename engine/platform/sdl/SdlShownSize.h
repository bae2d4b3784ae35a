#pragma once

// The size of a window's inside as the window system has it. SDL takes a full-screen
// request as carried out and from then on reports the screen's size as the window's, also
// where the window system left the window as it was (X with no window manager), until the
// window is resized again. On X the server is asked; elsewhere SDL's size is the answer.

#include <SDL.h>

void GetSdlShownSize(SDL_Window* window, int& width, int& height);
