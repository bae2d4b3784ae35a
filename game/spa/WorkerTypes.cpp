#include "game/spa/WorkerTypes.h"

#include "engine/foundation/core/DebugLog.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/workers/FoodHelper.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"

#include <memory>
#include <utility>

namespace YOLT::Velmora {

namespace {

template <class T, void (BaseLevel::*Hand)(std::unique_ptr<T>)>
void CreateWorker(const char* name, TLuaTable* table)
{
    BaseLevel* level = BaseLevel::GetCurrent();
    if (level == nullptr) {
        TraceLog("ERROR: spa: %s: no current spa level to work in", name);
        return;
    }
    auto worker = std::make_unique<T>();
    if (table != nullptr)
        worker->LoadFromTable(*table);
    (level->*Hand)(std::move(worker));
}

void CreateJade(TLuaTable* table)
{
    CreateWorker<Jade, &BaseLevel::SetJade>("Jade", table);
}

void CreateJanitor(TLuaTable* table)
{
    CreateWorker<Janitor, &BaseLevel::SetJanitor>("Janitor", table);
}

void CreateMassageHelper(TLuaTable* table)
{
    CreateWorker<MassageHelper, &BaseLevel::SetMassageHelper>("MassageHelper", table);
}

void CreateFoodHelper(TLuaTable* table)
{
    CreateWorker<FoodHelper, &BaseLevel::SetFoodHelper>("FoodHelper", table);
}

} // namespace

void RegisterWorkerTypes()
{
    Core::EntityRegistry& registry = Core::EntityRegistry::Instance();
    for (const auto& [name, creator] :
         {std::pair{"Jade", &CreateJade}, std::pair{"Janitor", &CreateJanitor},
          std::pair{"MassageHelper", &CreateMassageHelper},
          std::pair{"FoodHelper", &CreateFoodHelper}}) {
        // Registering again keeps the first creators.
        if (registry.Find(name) == nullptr)
            registry.Register(name, creator);
    }
}

} // namespace YOLT::Velmora
