#pragma once

// A station that can pulse to ask for the player (StationPulse): while it pulses it does
// not highlight, and each update ticks the pulse. The changing room in and the jacuzzi
// pulse while they wait for the Janitor to set them up (RequestRefill) and call her when
// clicked; the cash register pulses when customers are stuck. Main thread only.

#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationPulse.h"

#include <memory>

namespace YOLT::Velmora {

class PulsingStation : public Station
{
public:
    using Station::Station;

    void Update() override;
    bool CanHighlight() const override;
    void RefreshGraphics() override;
    // Null until the kind's constructor built it.
    StationPulse* GetPulse() const { return mPulse.get(); }
    bool IsPulsing() const { return mPulse != nullptr && mPulse->IsPlaying(); }

    // Only while the station waits for setting up without a worker: the pulse starts and
    // the level's Janitor (when there is one) shows her advice (NeedsSetUp).
    void RequestRefill();

protected:
    void CreatePulse();
    void StartPulse();
    void StopPulse();
    // The click of a station the Janitor sets up: nothing with a worker, when the station
    // may not call one or when the point misses its picture; otherwise the Janitor (when
    // there is one) is called and becomes its worker at once, and the pulse stops.
    bool CallJanitor(const TVec2& point);
    // After the Janitor was called by a click.
    virtual void OnJanitorCalled() {}

private:
    std::unique_ptr<StationPulse> mPulse;
};

} // namespace YOLT::Velmora
