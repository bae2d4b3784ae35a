#pragma once

// What the spa's pieces (stations, customers, workers, jars, food, the villain, the
// tutorial's targets) ask of the day they work in, beyond what every activity serves
// (Core::EntityHost): the floor's graph and entry points, the stations by kind and the
// special ones, the workers, the jars, and the day's counts and tutorial. The spa level
// serves it. A piece reaches it through its activity (Of): a piece outside the level's
// tree, or in an activity that is no spa day, has none. A piece that acts before the
// level places it is given the level as its host when it is built (Entity::SetHost).
// Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/nav/NavGraph.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAnimatedTexture;

namespace YOLT::Core {
class Entity;
class EntityHost;
} // namespace YOLT::Core

namespace YOLT::Velmora {

class Customer;
class FoodHelper;
class Jade;
class Janitor;
class MassageHelper;
class Station;
class StationCashRegister;
class Treatment;
class TreatmentBin;

class SpaFloor
{
public:
    virtual ~SpaFloor() = default;

    // The floor of the day's activity of piece, or null.
    static SpaFloor* Of(const Core::Entity& piece);
    // The same for a host (null: null).
    static SpaFloor* Of(Core::EntityHost* host);

    // The activity that serves this floor: the host of a piece built for it before it is
    // placed.
    virtual Core::EntityHost& GetActivity() = 0;

    // ---- the floor ----
    virtual Core::GraphNavigation::NavGraph& GetNavigationGraph() = 0;
    // The position of a drawn entry node; (0, 0, 1) with a log line without one.
    virtual TVec3 GetRandomEntryPosition() = 0;
    // A drawn entry node; -1 without entry nodes.
    virtual int32_t GetRandomEntryNode() = 0;
    virtual const TVec3& GetJanitorEntryPoint() const = 0;

    // ---- stations ----
    // Into the main layer and the station list; handed back (null for null).
    virtual Station* AddStation(std::unique_ptr<Station> station) = 0;
    // The stations in the order they were added.
    virtual const std::vector<Station*>& GetStations() const = 0;
    // The first station of the kind with this id (available, for the second), or null.
    virtual Station* FindFirstStation(int32_t kind) const = 0;
    virtual Station* FindAvailableStation(int32_t kind) const = 0;
    virtual void SetCashRegister(StationCashRegister* cashRegister) = 0;
    virtual StationCashRegister* GetCashRegister() const = 0;
    virtual void SetRestRoom(Station* restRoom) = 0;
    virtual void SetFoodTable(Station* table) = 0;
    virtual Station* GetFoodTable() const = 0;

    // ---- jars ----
    virtual Treatment* AddTreatment(std::unique_ptr<Treatment> treatment) = 0;
    virtual TreatmentBin* SetTreatmentBin(std::unique_ptr<TreatmentBin> bin) = 0;
    virtual TreatmentBin* GetTreatmentBin() const = 0;

    // ---- workers ----
    virtual Jade* GetJade() const = 0;
    virtual Janitor* GetJanitor() const = 0;
    virtual FoodHelper* GetFoodHelper() const = 0;
    virtual MassageHelper* GetMassageHelper() const = 0;
    // Where the catalogue places this day (its country from 0, and the day); false when
    // it does not know it.
    virtual bool FindPlace(int32_t& level, int32_t& sublevel) const = 0;
    // Jade's figure dressed as the progress record says; null without a game.
    virtual std::shared_ptr<TAnimatedTexture> GetJadeModel() const = 0;
    // How much faster Jade walks in an upgrade state (0: not at all).
    virtual float GetJadeSpeedFactor(int32_t state) const = 0;
    // Whether the day waits for its workers to reach their places.
    virtual bool IsWaitingForWorkers() const = 0;

    // ---- the day ----
    // A customer arrived at or was dropped onto a station (her neighbours and the
    // stations near her are told).
    virtual void NotifyCustomerMoved(Customer& customer) = 0;
    virtual Customer* GetTutorialCustomer() const = 0;
    virtual bool IsTutorialRunning() const = 0;
    virtual void CountPayingCustomer() = 0;
    virtual void CountAngryCustomer() = 0;
    // Money and tip into the score and the day's totals; nothing while the tutorial runs.
    virtual void AddEarnings(float money, float tip) = 0;
};

} // namespace YOLT::Velmora
