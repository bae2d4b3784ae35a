#pragma once

// The door of a changing room: a picture of its own ("<level text>_door_<state>" in the
// kind's folder, state "open" or "closed") anchored at its bottom centre like the station,
// hanging from the station's picture, or from the customer's while it closes over her.
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <memory>

class TSprite;

namespace YOLT::Velmora {

class Station;

class StationDoor
{
public:
    static constexpr const char* kPart = "door";
    static constexpr const char* kOpen = "open";
    static constexpr const char* kClosed = "closed";

    explicit StationDoor(Station& station);
    ~StationDoor();
    StationDoor(const StationDoor&) = delete;
    StationDoor& operator=(const StationDoor&) = delete;

    const TString& GetState() const { return mState; }
    void SetState(const TString& state) { mState = state; }
    // Loads the door's picture for the state and shows it.
    void Refresh();
    // Hangs the door from the customer's picture (the station's without a customer).
    void CloseOverCustomer();
    // Hangs the door from the station's picture again.
    void BackToStation();
    const std::shared_ptr<TSprite>& GetSprite() const { return mSprite; }

private:
    Station& mStation;
    std::shared_ptr<TSprite> mSprite;
    TString mState = kOpen;
};

} // namespace YOLT::Velmora
