#pragma once

// The script creators of a day's pieces (the registration lists, StationTypes.h,
// WorkerTypes.h and AmbientTypes.h, register them under the pieces' class names). A
// day's scripts call them while the day runs: each builds its piece for the running
// spa level, hands it the level as its floor where the piece asks for one at its
// construction, reads its table and places it. Without a running spa level a creator
// builds nothing and says so in the log. Main thread only.

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaTable.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace YOLT::Velmora {

class LevelCreators
{
public:
    static constexpr const char* kNoLevelLog = "ERROR: spa: %s: no spa level runs; nothing built";

    // A station of Kind into the level's station list; one without its place on the
    // floor leaves again (nobody could reach it, and the day would wait for her).
    template <class Kind> static void CreateStation(TLuaTable* properties)
    {
        BaseLevel* level = BaseLevel::GetCurrent();
        if (level == nullptr) {
            TraceLog(kNoLevelLog, Kind::TypeId());
            return;
        }
        if (!level->HasRoomForStation(Kind::TypeId()))
            return;
        Station* station = level->AddStation(Build<Kind>(*level));
        if (properties != nullptr)
            station->LoadFromTable(*properties);
        if (properties != nullptr && !station->IsPlaced())
            level->RemoveEntity(station);
    }

    // A worker of class T, handed to the level by Hand (which sets her velocity and
    // places her).
    template <class T, void (BaseLevel::*Hand)(std::unique_ptr<T>)>
    static void CreateWorker(const char* name, TLuaTable* table)
    {
        BaseLevel* level = BaseLevel::GetCurrent();
        if (level == nullptr) {
            TraceLog("ERROR: spa: %s: no current spa level to work in", name);
            return;
        }
        auto worker = std::make_unique<T>(level);
        if (table != nullptr)
            worker->LoadFromTable(*table);
        (level->*Hand)(std::move(worker));
    }

    // "Decoration", "Treatment" and "TreatmentBin" for the running level
    // (Decoration::CreateFromScript, Treatment::CreateFromScript,
    // TreatmentBin::CreateFromScript).
    static void CreateDecoration(TLuaTable* table);
    static void CreateTreatment(TLuaTable* table);
    static void CreateTreatmentBin(TLuaTable* table);

private:
    template <class Kind> static std::unique_ptr<Kind> Build(BaseLevel& level)
    {
        if constexpr (std::is_constructible_v<Kind, SpaFloor*>)
            return std::make_unique<Kind>(static_cast<SpaFloor*>(&level));
        else
            return std::make_unique<Kind>();
    }
};

} // namespace YOLT::Velmora
