#include "game/spa/stations/StationContacts.h"

#include "game/core/entity/Entity.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"

#include <cstring>

namespace YOLT::Velmora {
namespace {

template <class Visit> void ForEachLevelEntity(const Visit& visit)
{
    BaseLevel* level = BaseLevel::GetCurrent();
    if (level == nullptr)
        return;
    Core::Entity& layer = level->GetMainLayer();
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        if (!visit(*layer.GetChild(i)))
            return;
    }
}

} // namespace

bool CanBeServed(const Core::Entity& customer)
{
    const Customer* asCustomer = Core::KindCast<Customer>(&customer);
    return asCustomer == nullptr || asCustomer->CanBeServed();
}

int32_t GetWantedStationKind(const Core::Entity& entity)
{
    const Customer* customer = Core::KindCast<Customer>(&entity);
    return customer != nullptr ? customer->GetWantedStation() : -1;
}

Core::Entity* FindLevelWorker(const char* className)
{
    Core::Entity* found = nullptr;
    ForEachLevelEntity([&](Core::Entity& entity) {
        if (std::strcmp(entity.GetClassName(), className) == 0)
            found = &entity;
        return found == nullptr;
    });
    return found;
}

std::vector<Core::Entity*> FindCustomersWanting(StationKind kind)
{
    std::vector<Core::Entity*> customers;
    ForEachLevelEntity([&](Core::Entity& entity) {
        if (GetWantedStationKind(entity) == ToNumber(kind))
            customers.push_back(&entity);
        return true;
    });
    return customers;
}

} // namespace YOLT::Velmora
