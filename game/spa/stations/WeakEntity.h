#pragma once

// A reference to an entity that does not keep it alive and reads null once the entity
// is gone (its lifeline ended). Stations hold their customer, worker and supply item so.
// Main thread only.

#include "engine/script/TLifeline.h"
#include "game/core/entity/Entity.h"

#include <cstdint>

namespace YOLT::Velmora {

class WeakEntity
{
public:
    WeakEntity() = default;
    explicit WeakEntity(Core::Entity* entity)
        : mEntity(entity), mLife(entity != nullptr ? entity->GetLifeline().GetId() : 0)
    {
    }

    // The entity while it lives, else null.
    Core::Entity* Get() const
    {
        return mEntity != nullptr && TLifeline::IsAlive(mLife) ? mEntity : nullptr;
    }

private:
    Core::Entity* mEntity = nullptr;
    uint64_t mLife = 0;
};

} // namespace YOLT::Velmora
