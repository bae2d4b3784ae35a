/*
 * Registers the three furnishing constructors with the process-wide entity registry and skips any
 * name that is already there, so the first registration stays.
 */
#include "game/spa/AmbientTypes.h"

#include "game/core/entity/EntityRegistry.h"
#include "game/spa/level/LevelCreators.h"

#include <utility>

namespace YOLT::Velmora {

void RegisterAmbientTypes()
{
    Core::EntityRegistry& registry = Core::EntityRegistry::Instance();
    // The braced pairs deduce each name as a C string and each creator as a function pointer.
    for (const auto& [name, creator] :
         {std::pair{"Decoration", &LevelCreators::CreateDecoration},
          std::pair{"TreatmentBin", &LevelCreators::CreateTreatmentBin},
          std::pair{"Treatment", &LevelCreators::CreateTreatment}}) {
        if (registry.Find(name) == nullptr)
            registry.Register(name, creator);
    }
}

} // namespace YOLT::Velmora
