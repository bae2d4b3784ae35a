/*
 * Derives a station's numbers from its kind's base configuration and the upgrade levels it has
 * bought. The base getters look the kind up on each call and fall back to zero, or to (0, 0, 1)
 * for the overlay offset, when the kind has no configuration. The derived getters add up one field
 * over the counted upgrade levels and combine that sum with the base value.
 */
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/Station.h"

#include <algorithm>

namespace YOLT::Velmora {
namespace {

const StationConfiguration* FindConfiguration(StationKind kind)
{
    const StationKindInfo& info = GetStationKindInfo(kind);
    // Kinds without a configuration entry give null, which each base getter turns into its
    // default.
    if (!info.configuration)
        return nullptr;
    return &StationConfigurationTable::Instance().GetBaseConfiguration(*info.configuration);
}

// trunc(f x base) with f = 1 - factorSum, and f = 1 when that is negative.
uint32_t ScaledTime(uint32_t base, float factorSum)
{
    // Example: base 1000 with a factor sum of 0.25 gives 750; a sum of exactly 1 gives 0; a sum of
    // 1.5 makes the factor negative, so the full 1000 is kept.
    float factor = 1.0f - factorSum;
    if (factor < 0.0f)
        factor = 1.0f;
    // The conversion truncates: 0.3 × 1001 = 300.3 yields 300.
    return static_cast<uint32_t>(factor * static_cast<float>(base));
}

} // namespace

// ---- base values ----

uint32_t Station::GetBaseWorkingTime() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->baseWorkingTime : 0u;
}

uint32_t Station::GetBaseSetupTime() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->baseSetupTime : 0u;
}

float Station::GetBasePrice() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->basePrice : 0.0f;
}

float Station::GetBaseRelaxationFactor() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->baseRelaxationFactor : 0.0f;
}

int32_t Station::GetBasePatienceIncrement() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->basePatienceIncrement : 0;
}

int32_t Station::GetBaseCapacity() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->baseCapacity : 0;
}

StationUpgradeLevel Station::GetUpgrade(int level) const
{
    const StationKindInfo& info = GetStationKindInfo(mKind);
    // For such a kind a default StationUpgradeLevel{} is returned instead of a table lookup.
    if (!info.configuration)
        return StationUpgradeLevel{};
    return StationConfigurationTable::Instance().GetUpgradeLevel(*info.configuration, level);
}

TVec3 Station::GetWorkingOverlayOffset() const
{
    const StationConfiguration* configuration = FindConfiguration(mKind);
    return configuration != nullptr ? configuration->workingOverlayDisp : TVec3(0.0f, 0.0f, 1.0f);
}

// ---- derived values ----

int Station::CountedUpgradeLevels() const
{
    // State 3 counts levels 0 and 1, states 0 and 1 count none, and the count never exceeds
    // kUpgradeLevelCount.
    return std::clamp(GetUpgradeState() - 1, 0, StationConfigurationTable::kUpgradeLevelCount);
}

namespace {

template <class Field> auto SumUpgrades(const Station& station, Field field)
{
    // The accumulator takes the type the field lambda returns and starts value-initialised, so one
    // template serves both the factor fields and the increment fields.
    decltype(field(StationUpgradeLevel{})) sum{};
    for (int k = 0; k < station.CountedUpgradeLevels(); ++k)
        sum += field(station.GetUpgrade(k));
    return sum;
}

} // namespace

uint32_t Station::GetWorkingTime() const
{
    return ScaledTime(GetBaseWorkingTime(), SumUpgrades(*this, [](const StationUpgradeLevel& u) {
                          return u.workingTimeFactor;
                      }));
}

uint32_t Station::GetSetupTime() const
{
    return ScaledTime(GetBaseSetupTime(), SumUpgrades(*this, [](const StationUpgradeLevel& u) {
                          return u.workingTimeFactor;
                      }));
}

float Station::GetPrice() const
{
    const float sum =
        SumUpgrades(*this, [](const StationUpgradeLevel& u) { return u.priceFactor; });
    // Example: base price 20 with price factors 0.1 and 0.15 gives (1 + 0.25) × 20 = 25.
    return (1.0f + sum) * GetBasePrice();
}

float Station::GetRelaxation() const
{
    const float sum =
        SumUpgrades(*this, [](const StationUpgradeLevel& u) { return u.relaxatingFactor; });
    return (1.0f + sum) + GetBaseRelaxationFactor();
}

int32_t Station::GetPatienceIncrement() const
{
    return SumUpgrades(*this, [](const StationUpgradeLevel& u) { return u.patienceIncrement; }) +
           GetBasePatienceIncrement();
}

int32_t Station::GetCapacity() const
{
    // Increments add straight onto the base: base capacity 2 with two increments of 1 gives 4.
    return SumUpgrades(*this, [](const StationUpgradeLevel& u) { return u.capacityIncrement; }) +
           GetBaseCapacity();
}

} // namespace YOLT::Velmora
