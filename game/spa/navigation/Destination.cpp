/*
 * Compares destination ids by kind first, then by the value of that kind; a kind other than
 * number, object or point never matches.
 */
#include "game/spa/navigation/Destination.h"

namespace YOLT::Velmora {

bool Destination::SameId(const Core::GameValue& a, const Core::GameValue& b)
{
    if (a.GetKind() != b.GetKind())
        return false;
    switch (a.GetKind()) {
    case Core::GameValue::Kind::Number:
        return a.GetNumber() == b.GetNumber();
    case Core::GameValue::Kind::Object:
        return a.GetObject() == b.GetObject();
    case Core::GameValue::Kind::Point:
        return a.GetPoint() == b.GetPoint();
    }
    return false;
}

} // namespace YOLT::Velmora
