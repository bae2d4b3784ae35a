#pragma once

// The Mixer's wheels: their turning containers, the wheels, and the colours still needed
// on their slots (one entry per slot that waits, so a colour two slots ask for is listed
// twice), which the dispenser consults. The activity script makes the wheels through
// "CreateWheel"; Mixer::Start adds their containers to the activity, which then owns
// them (until then the board does).
//
// Lua "CreateWheel"{x, y, radius, scale, slotOffset, slotCount, speed, speedIncrement,
// acceleration, maxSpeed, texture, slotTexture}: numbers default to 0, names to empty;
// slotCount is truncated and a negative one counts as 0. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/minigames/mixer/MixingWheel.h"

#include <cstddef>
#include <memory>
#include <vector>

class TLuaTable;

namespace YOLT::MixerMinigame {

class MixerWorld;
class WheelContainer;

class WheelBoard
{
public:
    struct WheelSpec
    {
        float x = 0.0f;
        float y = 0.0f;
        float speed = 0.0f;
        float speedIncrement = 0.0f;
        float acceleration = 0.5f;
        float maxSpeed = 0.0f;
        MixingWheel::Shape shape;
    };

    explicit WheelBoard(MixerWorld& world);
    ~WheelBoard();
    WheelBoard(const WheelBoard&) = delete;
    WheelBoard& operator=(const WheelBoard&) = delete;

    // The Lua "CreateWheel".
    MixingWheel* CreateWheel(TLuaTable& table);
    MixingWheel* CreateWheel(const WheelSpec& spec);
    static WheelSpec ReadSpec(TLuaTable& table);

    void AddNeeded(const TString& colour) { mNeededColours.push_back(colour); }
    // Erases the first equal entry, if any.
    void RemoveNeeded(const TString& colour);
    bool IsNeeded(const TString& colour) const;
    size_t NeededCount() const { return mNeededColours.size(); }
    const std::vector<TString>& GetNeededColours() const { return mNeededColours; }

    // Every container not yet given goes into the world's activity.
    void AddContainersToActivity();
    // Empties the needed colours; every wheel refills its slots, every container returns
    // to its base speed.
    void RefillAll();

    const std::vector<WheelContainer*>& GetContainers() const { return mContainers; }
    const std::vector<MixingWheel*>& GetWheels() const { return mWheels; }

private:
    MixerWorld& mWorld;
    std::vector<WheelContainer*> mContainers;
    std::vector<MixingWheel*> mWheels;
    std::vector<TString> mNeededColours;
    std::vector<std::unique_ptr<WheelContainer>> mUnplaced; // made, not yet in the activity
};

} // namespace YOLT::MixerMinigame
