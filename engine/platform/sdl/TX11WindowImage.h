#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

// A picture of an X11 window's size in memory shared with the X server (MIT-SHM), put
// into the window without waiting for the server. SDL's window surface does the same
// but then waits for the server's answer after every update: a round trip, in which the
// main thread sleeps and is woken once more for every frame shown. Nothing comes back
// from a put here, so a frame costs the main thread no wake-up of its own.
//
// NOTE: the server reads the pixels when it takes the put, which it does in order with
// the requests before it; a frame drawn while the server still reads the previous one
// may show torn for that moment, and the put that follows it shows it whole.
//
// Pixels are 32-bit, red, green and blue from high byte to low (the visuals of 24 and 32
// bits the servers give). Main thread only; the window must outlive the image.
class TX11WindowImage
{
public:
    // Null when the window is not an X11 window, or its visual has other pixels, or the
    // server shares no memory with this process (a remote display): the caller shows
    // frames another way. Logged, except for a window that is not on X11.
    static std::unique_ptr<TX11WindowImage> Open(SDL_Window* window);
    ~TX11WindowImage();
    TX11WindowImage(const TX11WindowImage&) = delete;
    TX11WindowImage& operator=(const TX11WindowImage&) = delete;

    // Makes the picture the window's size when the window changed size (its pixels are
    // then undefined); false, with a log line, when it cannot.
    bool FitWindow();
    uint32_t* GetPixels() const;
    int GetPitch() const; // bytes from one row to the next
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // Hands the whole picture to the server and returns at once.
    void Put();
    // The same for the part of width x height at (x, y), cut to the picture.
    void Put(int x, int y, int width, int height);

private:
    struct TParts; // Xlib's structures, in the source file

    explicit TX11WindowImage(std::unique_ptr<TParts> parts);
    bool Make(int width, int height);
    void Free();

    std::unique_ptr<TParts> mParts;
    int mWidth = 0;
    int mHeight = 0;
};
