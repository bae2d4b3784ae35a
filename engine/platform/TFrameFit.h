#pragma once

// Where a frame stands in a window of another shape: scaled by one factor on both axes,
// as large as the window allows, and centred, so the picture keeps its shape; the
// borders left on two sides (bars) are no part of the frame. A window of the frame's
// shape is covered whole. Window points map back into frame pixels through the same fit.
//
// Every presenter of the display output and the pointer's mapping take their placement
// from here, so what the player sees and where a click lands always agree. Plain values;
// any thread.
struct TFrameFit
{
    int left = 0; // the picture's top-left in window pixels
    int top = 0;
    int width = 0; // the picture's size in window pixels
    int height = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    // The fit of a frameWidth x frameHeight frame in a targetWidth x targetHeight window;
    // every size below 1 gives an empty fit (IsEmpty).
    static TFrameFit Make(int frameWidth, int frameHeight, int targetWidth, int targetHeight);

    bool IsEmpty() const { return width < 1 || height < 1 || frameWidth < 1 || frameHeight < 1; }
    // Whether the picture leaves bars in the window.
    bool HasBars(int targetWidth, int targetHeight) const
    {
        return left > 0 || top > 0 || width < targetWidth || height < targetHeight;
    }

    // The frame pixel under window pixel (windowX, windowY), by the same scale also outside
    // the picture: a point on a bar maps outside the frame (negative, or from the frame's
    // size on), where no window of the game is hit. The window point itself for an empty
    // fit.
    int ToFrameX(int windowX) const { return Map(windowX, left, width, frameWidth); }
    int ToFrameY(int windowY) const { return Map(windowY, top, height, frameHeight); }

private:
    static int Map(int at, int start, int size, int frameSize);
};
