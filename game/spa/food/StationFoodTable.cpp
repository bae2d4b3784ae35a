/*
 * Runs the food table's brewing cycle and the batch of cups it leaves. The constructor puts the
 * table into the waiting state and registers it with the floor. A worker's set-up brews, StopSetup
 * lays out a fresh batch, and each served cup calls OnCupTaken. The last cup sends the table back
 * to waiting and calls the FoodHelper. mCups holds weak handles to cups that the host owns, and
 * mCupsLeft counts the ones not yet served.
 */
#include "game/spa/food/StationFoodTable.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/food/Food.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/workers/FoodHelper.h"

#include <algorithm>

namespace YOLT::Velmora {

StationFoodTable::StationFoodTable(SpaFloor* floor) : Identified(StationKind::FoodTable)
{
    // Set here so that a new table starts without tea, waiting for a worker.
    GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
    AnchorAtBottomCentre();
    // A null floor leaves the day without this table as its food table.
    if (floor != nullptr)
        floor->SetFoodTable(this);
}

bool StationFoodTable::OnSetupBegins()
{
    SendToWorker(WorkerMessage::StartWorking);
    // WorkDone is scheduled for a tenth of the set-up time: a 20000 ms set-up tells the worker
    // after 2000 ms. Without a worker nothing is scheduled.
    if (GetWorker() != nullptr)
        Send(GetWorker(), ToNumber(WorkerMessage::WorkDone), {}, GetSetupTime() / kPouringDivisor);
    return false;
}

bool StationFoodTable::CanCallWorker() const
{
    const SpaFloor* floor = SpaFloor::Of(*this);
    // Without a floor, the table counts as having no FoodHelper, so the heroine may still be
    // called.
    return (floor == nullptr || floor->GetFoodHelper() == nullptr) && GetWorker() == nullptr;
}

bool StationFoodTable::OnMouseDown(const TVec2& point)
{
    if (GetWorker() != nullptr || !CanCallWorker() || !HitsPicture(point))
        return false;
    CallHeroine(*this, point);
    return true;
}

void StationFoodTable::StartSetup(uint32_t ms)
{
    Station::StartSetup(ms);
    PlayWorkSoundOnce(kTeaSound);
}

void StationFoodTable::StopSetup()
{
    Station::StopSetup();
    LayOutBatch();
}

void StationFoodTable::LayOutBatch()
{
    mCups.clear();
    mCupsLeft = 0;
    Core::EntityHost* host = GetHost();
    // Cups are built only when the host is a spa day; otherwise the batch stays empty and
    // mCupsLeft stays 0.
    if (SpaFloor::Of(host) == nullptr)
        return;
    const TVec3 position = GetPosition();
    // Example: a 100 by 80 table standing at (500, 400) puts the first cup's spot at (630, 368).
    const float bx = position.x + kCupsRight * static_cast<float>(GetTextureWidth());
    const float by = position.y - kCupsUp * static_cast<float>(GetTextureHeight());
    // mCupsLeft grows with each cup added, so it equals the batch size when the loop ends.
    for (int32_t i = 0; i < GetBatchSize(); ++i, ++mCupsLeft) {
        auto cup = std::make_unique<Food>(GetUpgradeState(), host);
        std::shared_ptr<TTexture> texture = cup->GetSprite()->GetTexture();
        // Negative sizes are clamped to 0, and a cup without a texture gets size 0, so every such
        // cup lands on the first spot.
        const auto w = static_cast<unsigned>(texture ? std::max(texture->GetWidth(), 0) : 0);
        const auto h = static_cast<unsigned>(texture ? std::max(texture->GetHeight(), 0) : 0);
        const auto column = static_cast<unsigned>(i % 2);
        const auto row = static_cast<unsigned>(i / 2);
        // Example with cups 40 by 30 and kCupsDrop 10: cup 0 goes to (bx, by-5), cup 1 to (bx-40,
        // by-5), and cup 2, in row 1, to (bx+12, by-20).
        const float x = bx - static_cast<float>(column * w) +
                        static_cast<float>(row) * static_cast<float>(w) * kRowShift;
        const float y = by - static_cast<float>(h / 2) -
                        static_cast<float>(h) * 0.5f * static_cast<float>(row) + kCupsDrop;
        cup->SetPosition(TVec3(x, y, 1.0f));
        // Each row takes a Z layer one lower than the row before, starting at the table's own Z
        // order.
        cup->SetZLayer(GetZOrder() - static_cast<int32_t>(row));
        // The raw pointer is taken before the move hands ownership of the cup to the host.
        mCups.emplace_back(cup.get());
        host->AddEntity(std::move(cup));
    }
}

void StationFoodTable::OnCupTaken(Food& cup)
{
    --mCupsLeft;
    // Testing for <= and resetting to 0 keep extra calls from driving the count below zero.
    if (mCupsLeft <= 0) {
        mCupsLeft = 0;
        GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
        SpaFloor* floor = SpaFloor::Of(*this);
        if (floor != nullptr && floor->GetFoodHelper() != nullptr)
            Send(floor->GetFoodHelper(), ToNumber(WorkerMessage::Called));
    }
    // The cup is matched by address; a cup that is not in mCups still lowers the count above.
    std::erase_if(mCups, [&cup](const WeakEntity& held) { return held.Get() == &cup; });
}

std::vector<Food*> StationFoodTable::GetCups() const
{
    std::vector<Food*> cups;
    for (const WeakEntity& held : mCups) {
        // Handles whose entity is gone give null, and KindCast drops anything that is not a Food,
        // so only living cups are returned.
        if (auto* cup = Core::KindCast<Food>(held.Get()))
            cups.push_back(cup);
    }
    return cups;
}

void StationFoodTable::RemoveCups()
{
    // The loop runs over the copy that GetCups returns, so removing entities does not disturb
    // mCups while it iterates.
    for (Food* cup : GetCups()) {
        if (Core::EntityHost* host = cup->GetHost())
            host->RemoveEntity(cup);
    }
    mCups.clear();
    mCupsLeft = 0;
}

void StationFoodTable::Reset()
{
    // The occupants are cleared before the state changes and the displayed cups are removed.
    SetCustomer(nullptr, false);
    SetWorker(nullptr, false);
    SetSupplyItem(nullptr);
    GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
    RemoveCups();
}

} // namespace YOLT::Velmora
