#pragma once

// The glow that pulses round a station that needs the player (the changing room in and
// the jacuzzi waiting for the Janitor, the cash register with customers stuck): a sprite
// in layer -1 under the station's picture with the highlight's texture and draw state,
// and an animator from the table "Pulse" of the kind's "animations.lua". Main thread only.

#include <memory>

class TSprite;

namespace YOLT::Core::Tweening {
class AnimatedTSprite;
class Animator;
} // namespace YOLT::Core::Tweening

namespace YOLT::Velmora {

class Station;

class StationPulse
{
public:
    explicit StationPulse(Station& station);
    ~StationPulse();
    StationPulse(const StationPulse&) = delete;
    StationPulse& operator=(const StationPulse&) = delete;

    // Takes the highlight sprite's texture and draw state again (after a new picture).
    void Refresh();
    // Loops for ever on the glow of the station's picture.
    void Start();
    // Back to its first frame, hidden.
    void Stop();
    void Tick();
    bool IsPlaying() const;
    const std::shared_ptr<TSprite>& GetSprite() const { return mSprite; }

private:
    Station& mStation;
    std::shared_ptr<TSprite> mSprite;
    std::unique_ptr<Core::Tweening::AnimatedTSprite> mAnimated;
    std::unique_ptr<Core::Tweening::Animator> mAnimator;
};

} // namespace YOLT::Velmora
