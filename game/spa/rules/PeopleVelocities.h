#pragma once

// The walking speeds of one spa level, as "level/peoplevelocity.lua" gives them:
//
//     SetWorkersVelocity { Jade = {x = 300, y = 260}, FoodHelper = {...}, Janitor = {...},
//                          MassageHelper = {...} }
//     SetJadeVelocityUpgrades { up1 = 0.1, up2 = 0.2, up3 = 0.3 }
//
// A velocity is (x, y, 1); every worker starts at (300, 300, 1), an absent sub-table
// leaves that worker's velocity as it was, and a sub-table without "x" or "y" gives 300
// for it. The heroine's speed factors belong to her upgrade states 1 to 3; a missing key
// gives 0, and so does a state outside 1..3 (no call at all leaves every factor 0).

#include "engine/foundation/math/TVec3.h"
#include "game/core/script/LuaReading.h"

#include <array>
#include <cstdint>

class TLuaTable;

namespace YOLT::Velmora {

class PeopleVelocities
{
public:
    static constexpr float kDefaultWorkerSpeed = 300.0f;

    // The Lua "SetWorkersVelocity".
    void ReadWorkersVelocity(TLuaTable& table);
    // The Lua "SetJadeVelocityUpgrades".
    void ReadJadeVelocityUpgrades(TLuaTable& table);

    const TVec3& GetJadeVelocity() const { return mJade; }
    const TVec3& GetFoodHelperVelocity() const { return mFoodHelper; }
    const TVec3& GetJanitorVelocity() const { return mJanitor; }
    const TVec3& GetMassageHelperVelocity() const { return mMassageHelper; }
    float GetJadeSpeedFactor(int32_t upgradeState) const;

private:
    TVec3 mJade{kDefaultWorkerSpeed, kDefaultWorkerSpeed, 1.0f};
    TVec3 mFoodHelper{kDefaultWorkerSpeed, kDefaultWorkerSpeed, 1.0f};
    TVec3 mJanitor{kDefaultWorkerSpeed, kDefaultWorkerSpeed, 1.0f};
    TVec3 mMassageHelper{kDefaultWorkerSpeed, kDefaultWorkerSpeed, 1.0f};
    std::array<float, 3> mJadeSpeedFactors{};
};

// The velocity sub-table name of table, (x, y, 1) with fallback for a missing "x" or "y",
// and for one outside kSpeedRange or not a number (logged with the file and name);
// false (velocity untouched) when table has no such sub-table.
inline constexpr Core::NumberRange kSpeedRange{1.0, 10000.0};
inline constexpr const char* kPeopleVelocityFile = "level/peoplevelocity.lua";
bool ReadVelocity(TLuaTable& table, const char* name, float fallback, TVec3& velocity);

} // namespace YOLT::Velmora
