/*
 * Gives the stations ways to reach other entities of the spa level. It reads a customer's wanted
 * station and whether it can be served, finds the level's workers, lists the customers that want a
 * kind of station, and sends the heroine to a clicked point. Workers come first from the floor's
 * own handles and otherwise from a scan of the main layer by class name. The scans return nothing
 * when the host has no spa floor.
 */
#include "game/spa/stations/StationContacts.h"

#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"

#include <cstring>

namespace YOLT::Velmora {
namespace {

// visit returns false to stop the scan early, and the scan never starts without a spa floor.
template <class Visit> void ForEachLevelEntity(const Core::Entity& from, const Visit& visit)
{
    Core::EntityHost* host = from.GetHost();
    if (SpaFloor::Of(host) == nullptr)
        return;
    Core::Entity& layer = host->GetMainLayer();
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        if (!visit(*layer.GetChild(i)))
            return;
    }
}

// The worker the level was handed under that class's name (the massage helper answers
// to the worker's class name), or null.
Core::Entity* FindLevelWorkerHandle(const SpaFloor* level, const char* className)
{
    if (level == nullptr)
        return nullptr;
    // Class names are compared by content, not by pointer.
    if (std::strcmp(className, kJadeClass) == 0)
        return level->GetJade();
    if (std::strcmp(className, kJanitorClass) == 0)
        return level->GetJanitor();
    if (std::strcmp(className, kMassageHelperClass) == 0)
        return level->GetMassageHelper();
    return nullptr;
}

} // namespace

bool CanBeServed(const Core::Entity& customer)
{
    const Customer* asCustomer = Core::KindCast<Customer>(&customer);
    // An entity that is not a customer counts as servable.
    return asCustomer == nullptr || asCustomer->CanBeServed();
}

int32_t GetWantedStationKind(const Core::Entity& entity)
{
    const Customer* customer = Core::KindCast<Customer>(&entity);
    return customer != nullptr ? customer->GetWantedStation() : -1;
}

Core::Entity* FindLevelWorker(const Core::Entity& from, const char* className)
{
    // The floor's handles are asked first. The scan then keeps the first entity whose class name
    // matches, and the lambda returns false once one is found, which stops the scan.
    if (Core::Entity* worker = FindLevelWorkerHandle(SpaFloor::Of(from), className))
        return worker;
    Core::Entity* found = nullptr;
    ForEachLevelEntity(from, [&](Core::Entity& entity) {
        if (std::strcmp(entity.GetClassName(), className) == 0)
            found = &entity;
        return found == nullptr;
    });
    return found;
}

std::vector<Core::Entity*> FindCustomersWanting(const Core::Entity& from, StationKind kind)
{
    std::vector<Core::Entity*> customers;
    // Every matching customer is collected in main-layer order, with no early stop.
    ForEachLevelEntity(from, [&](Core::Entity& entity) {
        if (GetWantedStationKind(entity) == ToNumber(kind))
            customers.push_back(&entity);
        return true;
    });
    return customers;
}

void CallHeroine(Core::Entity& station, const TVec2& point)
{
    Core::Entity* jade = FindLevelWorker(station, kJadeClass);
    if (jade == nullptr)
        return;
    const TVec3 where(point.x, point.y, 0.0f);
    // The click point becomes a 3D point at z 0 and goes with Called. Without a heroine nothing is
    // sent.
    station.Send(jade, ToNumber(WorkerMessage::Called), Core::GameValue::Point(&where));
}

} // namespace YOLT::Velmora
