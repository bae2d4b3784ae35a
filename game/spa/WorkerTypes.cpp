/*
 * Registers a script creator for each of the four workers. Each creator is a plain function that
 * forwards its table to LevelCreators::CreateWorker. It passes the worker class, the BaseLevel
 * setter that stores the worker, and the worker's name.
 */
#include "game/spa/WorkerTypes.h"

#include "game/core/entity/EntityRegistry.h"
#include "game/spa/level/LevelCreators.h"
#include "game/spa/workers/FoodHelper.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"

#include <memory>
#include <utility>

namespace YOLT::Velmora {

namespace {

void CreateJade(TLuaTable* table)
{
    // The wrappers exist so that each registry entry is an ordinary function taking only the
    // table, with the type, setter and name fixed inside.
    LevelCreators::CreateWorker<Jade, &BaseLevel::SetJade>("Jade", table);
}

void CreateJanitor(TLuaTable* table)
{
    LevelCreators::CreateWorker<Janitor, &BaseLevel::SetJanitor>("Janitor", table);
}

void CreateMassageHelper(TLuaTable* table)
{
    LevelCreators::CreateWorker<MassageHelper, &BaseLevel::SetMassageHelper>("MassageHelper",
                                                                             table);
}

void CreateFoodHelper(TLuaTable* table)
{
    LevelCreators::CreateWorker<FoodHelper, &BaseLevel::SetFoodHelper>("FoodHelper", table);
}

} // namespace

void RegisterWorkerTypes()
{
    Core::EntityRegistry& registry = Core::EntityRegistry::Instance();
    // The registry keys must be spelled exactly as level scripts call them, for example
    // "Jade{...}".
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
