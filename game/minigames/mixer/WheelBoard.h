#pragma once

// The Mixer's wheels: their turning containers, the wheels, and the colours still needed
// on their slots (one entry per slot that waits, so a colour two slots ask for is listed
// twice), which the dispenser consults. The activity script makes the wheels through
// "CreateWheel"; Mixer::Start adds their containers to the activity, which then owns
// them (until then the board does).
//
// Lua "CreateWheel"{x, y, radius, scale, slotOffset, slotCount, speed, speedIncrement,
// acceleration, maxSpeed, texture, slotTexture}: numbers default to 0, names to empty;
// slotCount is truncated. Each number is checked (ContentReader.h): a place within
// Core::kPlaceRange, a size within kSizeRange, speeds (radians an update) within kSpeedRange,
// at most kSlotCountRange.high slots; a value outside takes its default with a log line.
// A board holds at most kMostWheels wheels: further ones are refused, logged once.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/script/LuaReading.h"
#include "game/minigames/mixer/MixingWheel.h"

#include <cstddef>
#include <memory>
#include <vector>

class TTexture;

namespace YOLT::Core {
class ContentReader;
}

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

    static constexpr size_t kMostWheels = 8;
    // The play area the wheels stand in.
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr Core::NumberRange kSizeRange{0.0, 1000.0};
    static constexpr Core::NumberRange kSpeedRange{-1.0, 1.0};
    static constexpr Core::NumberRange kAccelerationRange{0.0, 100.0};
    static constexpr Core::NumberRange kSlotCountRange{0.0, 12.0};
    // Where, the most wheels.
    static constexpr const char* kTooManyWheelsLog =
        "ERROR: content: %s: CreateWheel: a board holds at most %d wheels; the rest are left out";

    explicit WheelBoard(MixerWorld& world);
    ~WheelBoard();
    WheelBoard(const WheelBoard&) = delete;
    WheelBoard& operator=(const WheelBoard&) = delete;

    // The Lua "CreateWheel"; null for a wheel past kMostWheels.
    MixingWheel* CreateWheel(const Core::ContentReader& table);
    MixingWheel* CreateWheel(const WheelSpec& spec);
    static WheelSpec ReadSpec(const Core::ContentReader& table);
    // Whether a wheel has a slot to fill.
    bool HasSlots() const;
    // Why a player could not fill a wheel made from spec with these pictures (null when
    // missing), "" when they can: it needs slots, a size (radius and scale above 0), its
    // picture and its slots' picture, and its whole ring of slots inside the screen.
    static TString FindReachFault(const WheelSpec& spec, const TTexture* picture,
                                  const TTexture* slotPicture);
    // Whether a player can fill some wheel's slots (a tutorial needs one).
    bool HasReachableWheel() const;
    // The first wheel's fault when none is reachable ("" without wheels).
    TString GetFirstReachFault() const;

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
    std::vector<TString> mReachFaults; // one per wheel, "" for a reachable one
    std::vector<TString> mNeededColours;
    std::vector<std::unique_ptr<WheelContainer>> mUnplaced; // made, not yet in the activity
    bool mWheelsRefused = false;
};

} // namespace YOLT::MixerMinigame
