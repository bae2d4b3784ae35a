#include "game/spa/AmbientTypes.h"

#include "game/core/entity/EntityRegistry.h"
#include "game/spa/decorations/Decoration.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/treatments/TreatmentBin.h"

#include <utility>

namespace YOLT::Velmora {

void RegisterAmbientTypes()
{
    Core::EntityRegistry& registry = Core::EntityRegistry::Instance();
    for (const auto& [name, creator] : {std::pair{"Decoration", &Decoration::CreateFromScript},
                                        std::pair{"TreatmentBin", &TreatmentBin::CreateFromScript},
                                        std::pair{"Treatment", &Treatment::CreateFromScript}}) {
        if (registry.Find(name) == nullptr)
            registry.Register(name, creator);
    }
}

} // namespace YOLT::Velmora
