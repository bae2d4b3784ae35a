#pragma once

// Kind 11: the food table brews a batch of tea in its set-up cycle and lays the cups out
// beside itself (two columns stepping up and to the right, Food). A new or reset table
// has no tea and waits for a worker: the FoodHelper when the level has one (she comes at
// the start of the day and whenever the last cup of a batch is taken; the player cannot
// call anyone to the table then), else the heroine when the player clicks it. The worker
// pours for a tenth of the brewing time ("core_make_tea") and leaves; the cups stand
// ready once the brewing is over. The table serves no customer itself. It becomes the
// level's food table (BaseLevel::SetFoodTable).

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/WeakEntity.h"

#include <cstdint>
#include <vector>

namespace YOLT::Velmora {

class SpaFloor;

class Food;

class StationFoodTable : public Core::Identified<Station, "StationFoodTable">
{
public:
    static constexpr const char* kTeaSound = "core_make_tea";
    // The first cup stands this many table widths right of the table's foot and this
    // many table heights above it (then 10 pixels lower than its half height).
    static constexpr float kCupsRight = 1.3f;
    static constexpr float kCupsUp = 0.4f;
    static constexpr float kCupsDrop = 10.0f;
    // Each row of two stands this much of a cup's width further right.
    static constexpr float kRowShift = 0.3f;
    // The worker pours for this part of the brewing time.
    static constexpr uint32_t kPouringDivisor = 10;

    // floor: the day that gets the table as its food table (null: none).
    explicit StationFoodTable(SpaFloor* floor);

    bool IsWorkerOperated() const override { return true; }
    bool StartsWithWorkerOnly() const override { return false; }
    // The worker starts at once and is told her work is done after a tenth of the
    // brewing time; false: the set-up releases her at once.
    bool OnSetupBegins() override;
    // Only without a FoodHelper in the level and without a worker.
    bool CanCallWorker() const override;
    // Calls the heroine (no click sound) when the point hits the table and she may be
    // called.
    bool OnMouseDown(const TVec2& point) override;
    TString GetSetupSoundName() const override { return kTeaSound; }
    // The brewing sound plays once.
    void StartSetup(uint32_t ms) override;
    // The batch is laid out.
    void StopSetup() override;
    // No tea: waiting for a worker, the cups on display gone.
    void Reset() override;

    // A cup was served: one fewer; after the last the table waits to brew again and
    // calls the FoodHelper.
    void OnCupTaken(Food& cup);
    int32_t GetCupsLeft() const { return mCupsLeft; }
    // The cups of the batch still on the table (those that still exist).
    std::vector<Food*> GetCups() const;
    // Cups in a batch: the table's capacity.
    int32_t GetBatchSize() const { return GetCapacity(); }

private:
    void LayOutBatch();
    void RemoveCups();

    std::vector<WeakEntity> mCups;
    int32_t mCupsLeft = 0;
};

} // namespace YOLT::Velmora
