#pragma once

// The station kinds: the id each answers (Station::GetStationType; customers name the
// station they want by it), the class its level scripts create it by, its picture folder
// below "common/stations/", its work sound ("audio/sfx/core/<name>.ogg"; none when empty)
// and the class-wide configuration it reads (StationConfigurationTable), if any. The
// built-in working and set-up times are the configuration table's. Ids 12 and 15 are
// not used.

#include "game/core/ai/MessageNumber.h"
#include "game/spa/rules/StationConfigurationTable.h"

#include <cstdint>
#include <optional>
#include <span>

namespace YOLT::Velmora {

enum class StationKind : int32_t
{
    WaitingChair = 0,
    ChangingRoomIn = 1,
    TreatmentChair = 2,
    MassageTable = 3,
    ShiatsuMat = 4,
    TreatmentTable = 5,
    Shower = 6,
    Jacuzzi = 7,
    ChangingRoomOut = 8,
    CashRegister = 9,
    CashRegisterSlot = 10,
    FoodTable = 11,
    Incense = 13,
    Radio = 14,
    RestRoom = 16,
};

struct StationKindInfo
{
    StationKind kind;
    const char* className;
    const char* folder;
    const char* workSound;
    std::optional<StationClass> configuration;
};

// Every kind, by id.
std::span<const StationKindInfo> GetStationKinds();
// The kind with this id, or null.
const StationKindInfo* FindStationKind(int32_t id);
// The row of kind (every kind has one).
const StationKindInfo& GetStationKindInfo(StationKind kind);

} // namespace YOLT::Velmora
