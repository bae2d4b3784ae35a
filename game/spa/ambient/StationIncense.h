#pragma once

// Kind 13: the heroine lights a stick of the player's incense stock (GameUserData::
// GetIncenseStock), shown by a number over the station. Lighting gives hearts (the
// kind's base patience increment) to every customer within "relaxingRadius" who is not
// walking, and to a customer dropped within it while the stick is being lit (once per
// lighting). The stick then burns for a minute from the start of its lighting, its
// particles and overlay still running, and cannot be lit again meanwhile; then it is
// spent ("core_spent_incense") and, once the stock is empty, reminder event 21 follows.
// With no stick left the incense cannot be clicked.
//
// Lua (entity registry): StationIncense{node = , ..., relaxingRadius = pixels (200)}

#include "game/core/script/Identified.h"
#include "game/spa/ambient/AmbientStation.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/stations/WeakEntity.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YOLT::Velmora {

class Marker;
class SpaFloor;

class StationIncense : public Core::Identified<AmbientStation, "StationIncense">
{
public:
    static constexpr float kDefaultRelaxingRadius = 200.0f;
    static constexpr uint32_t kBurnTime = 60000; // ms from the start of the lighting
    static constexpr const char* kSpentSound = "audio/sfx/core/core_spent_incense.ogg";
    static constexpr ReminderEvent kEmptyReminder = ReminderEvent::SupplyEmpty;

    // Holds the incense the floor's record has in stock.
    explicit StationIncense(SpaFloor* floor);
    ~StationIncense() override;

    // The station's keys, then "relaxingRadius".
    void LoadFromTable(TLuaTable& table) override;
    // While burning, only the burn-out; otherwise the current state's step.
    void Update() override;
    // Idle, not burning.
    void Reset() override;
    // Not burning, and a stick left.
    bool CanCallWorker() const override;
    // Lighting: the lighting sound once, the hearts, one stick fewer.
    void StartWorking(uint32_t ms) override;
    // The lighting is over: the stick burns on (particles and overlay keep running).
    void StopWorking() override;
    // Nothing while burning.
    void OnIdleEntered() override;
    // During the lighting: hearts for a customer within the radius not given them yet.
    void OnCustomerInRadius(Core::Entity& customer) override;
    // Hearts for every customer within the radius who is not walking.
    void RelaxCustomers() override;

    bool IsLit() const { return mLit; }
    int32_t GetQuantity() const { return mQuantity; }
    float GetRelaxingRadius() const { return mRelaxingRadius; }
    const Marker& GetMarker() const { return *mQuantityMarker; }
    // Whether customer got hearts from the current lighting.
    bool HasRelaxed(const Core::Entity& customer) const;

private:
    bool IsWithinRadius(const Core::Entity& customer) const;
    void GiveHearts(Core::Entity& customer);
    void BurnOut();
    // The stop of the base cycle and the plain idle picture.
    void Extinguish();

    std::vector<WeakEntity> mRelaxedCustomers;
    float mRelaxingRadius = kDefaultRelaxingRadius;
    int32_t mQuantity = 0;
    std::unique_ptr<Marker> mQuantityMarker;
    bool mLit = false;
    uint32_t mLitAt = 0;
};

} // namespace YOLT::Velmora
