/*
 * Reads walking speeds from the people velocity script. ReadVelocity takes one named {x, y}
 * sub-table with range checks and serves the four workers here and each customer kind in
 * CustomerVelocities. The Jade upgrade factors are read as three plain numbers.
 */
#include "game/spa/rules/PeopleVelocities.h"

#include "engine/script/TLuaTable.h"
#include "game/core/script/LuaReading.h"

#include <memory>

namespace YOLT::Velmora {

bool ReadVelocity(TLuaTable& table, const char* name, float fallback, TVec3& velocity)
{
    // An absent sub-table returns false and leaves velocity as it was.
    std::unique_ptr<TLuaTable> entry = table.GetTable(name);
    if (!entry)
        return false;
    // A walker with no sane speed never arrives, and the day waits for her.
    const TString where = TString(kPeopleVelocityFile) + ": " + name;
    // A missing x or y takes fallback, and each value is checked against kSpeedRange by
    // ReadNumberInRange.
    const auto read = [&](const char* key) {
        return static_cast<float>(
            Core::ReadNumberInRange(*entry, key, fallback, kSpeedRange, where.CStr()));
    };
    // Only x and y are read; z is always 1.
    velocity = TVec3(read("x"), read("y"), 1.0f);
    return true;
}

void PeopleVelocities::ReadWorkersVelocity(TLuaTable& table)
{
    // Each worker missing from the table keeps its current speed.
    ReadVelocity(table, "Jade", kDefaultWorkerSpeed, mJade);
    ReadVelocity(table, "FoodHelper", kDefaultWorkerSpeed, mFoodHelper);
    ReadVelocity(table, "Janitor", kDefaultWorkerSpeed, mJanitor);
    ReadVelocity(table, "MassageHelper", kDefaultWorkerSpeed, mMassageHelper);
}

void PeopleVelocities::ReadJadeVelocityUpgrades(TLuaTable& table)
{
    // up1 to up3 fill slots 0 to 2, with 0 given as the default for a missing key and no range
    // check.
    mJadeSpeedFactors[0] = static_cast<float>(table.GetNumber("up1", 0));
    mJadeSpeedFactors[1] = static_cast<float>(table.GetNumber("up2", 0));
    mJadeSpeedFactors[2] = static_cast<float>(table.GetNumber("up3", 0));
}

float PeopleVelocities::GetJadeSpeedFactor(int32_t upgradeState) const
{
    // States 1 to 3 pick up1 to up3 (state 2 gives up2); 0, a negative value, or anything above 3
    // gives 0.
    if (upgradeState < 1 || upgradeState > static_cast<int32_t>(mJadeSpeedFactors.size()))
        return 0.0f;
    return mJadeSpeedFactors[static_cast<size_t>(upgradeState - 1)];
}

} // namespace YOLT::Velmora
