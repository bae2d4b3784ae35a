#pragma once

// A place a walker has to go to, held by its DestinationQueue. The id tells the owner
// what it reached: a station (an object value, whose kind the owner checks before it
// takes the station back) or the number 0 for a plain place (the exit, a rest place, a
// spying node).

#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/GameValue.h"

namespace YOLT::Velmora {

struct Destination
{
    TVec3 position;
    Core::GameValue id;

    // Whether the two ids name the same target (same kind and same value).
    static bool SameId(const Core::GameValue& a, const Core::GameValue& b);
    bool IsPlainPlace() const
    {
        return id.GetKind() == Core::GameValue::Kind::Number && id.GetNumber() == 0;
    }
};

} // namespace YOLT::Velmora
