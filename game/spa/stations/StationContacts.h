#pragma once

// What the stations ask of the level's people: whether a customer can be served, which
// station kind she wants next, and where the heroine and the helpers are. Workers are the
// ones handed to the day the asking piece works in (SpaFloor::GetJade and the like), else
// found in its main layer by their class name; outside a spa day there are none. Main
// thread only.

#include "engine/foundation/math/TVec2.h"
#include "game/spa/rules/StationKinds.h"

#include <cstdint>
#include <vector>

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

// The worker class names the stations call.
inline constexpr const char* kJadeClass = "Jade";
inline constexpr const char* kJanitorClass = "Janitor";
inline constexpr const char* kMassageHelperClass = "MassageHelper";

// Customer::CanBeServed of a customer; true for any other entity.
bool CanBeServed(const Core::Entity& customer);
// The station kind a customer wants next; -1 for any other entity.
int32_t GetWantedStationKind(const Core::Entity& entity);
// The worker of that class (kJadeClass, kJanitorClass, kMassageHelperClass) of the day
// from works in, else the first entity of its main layer of class className, or null.
Core::Entity* FindLevelWorker(const Core::Entity& from, const char* className);
// The level's heroine gets Called from station, the extra being point (where the player
// clicked); nothing without a level or a heroine.
void CallHeroine(Core::Entity& station, const TVec2& point);
// The entities of the main layer of the day from works in that want kind, in layer order.
std::vector<Core::Entity*> FindCustomersWanting(const Core::Entity& from, StationKind kind);

} // namespace YOLT::Velmora
