#pragma once

// Draws the session's frames and keeps how long each took on the wall clock, for a
// stretch at a time: TakeStretch hands over the count, the mean and the longest of the
// frames drawn since the last call, and starts the next stretch.

#include <cstdint>

namespace YOLT::Velmora {

class GameSession;

class FrameTimer
{
public:
    struct Stretch
    {
        int64_t frames = 0;
        double meanMs = 0.0;
        double longestMs = 0.0;
    };

    // Draws one frame of session as it stands; whether one was drawn.
    bool Draw(GameSession& session);
    Stretch TakeStretch();
    int64_t GetTotalFrames() const { return mTotalFrames; }

private:
    int64_t mFrames = 0;
    double mTotalMs = 0.0;
    double mLongestMs = 0.0;
    int64_t mTotalFrames = 0;
};

} // namespace YOLT::Velmora
