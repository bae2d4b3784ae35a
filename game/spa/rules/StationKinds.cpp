/*
 * Lists the fifteen station kinds, one row each in id order, with the script class name, picture
 * folder, work sound and configuration class of each. The lookups search that list by numeric id.
 */
#include "game/spa/rules/StationKinds.h"

#include <array>

namespace YOLT::Velmora {
namespace {

using K = StationKind;
using C = StationClass;

// The radio's work sound follows its upgrade state (the radio decides it).
constexpr std::array<StationKindInfo, 15> kKinds{{
    {K::WaitingChair, "StationWaitingChair", "waitingchair", "", std::nullopt},
    {K::ChangingRoomIn, "StationChangingRoomIn", "changingroomin", "core_changing_clothes",
     C::ChangingRoomIn},
    {K::TreatmentChair, "StationTreatmentChair", "treatmentchair", "core_chair_treatment",
     C::TreatmentChair},
    {K::MassageTable, "StationMassageTable", "massagetable", "core_massage", C::MassageTable},
    {K::ShiatsuMat, "StationShiatsuMat", "shiatsumat", "core_shiatsu", C::ShiatsuMat},
    {K::TreatmentTable, "StationTreatmentTable", "treatmenttable", "core_treatment",
     C::TreatmentTable},
    {K::Shower, "StationShower", "shower", "core_shower", C::Shower},
    {K::Jacuzzi, "StationJacuzzi", "jacuzzi", "core_jacuzzi", C::Jacuzzi},
    {K::ChangingRoomOut, "StationChangingRoomOut", "changingroomout", "core_changing_clothes",
     C::ChangingRoomOut},
    {K::CashRegister, "StationCashRegister", "cashregister", "core_cash_register", C::CashRegister},
    {K::CashRegisterSlot, "StationCashRegisterSlot", "cashregisterslot", "", std::nullopt},
    {K::FoodTable, "StationFoodTable", "foodtable", "", C::FoodTable},
    {K::Incense, "StationIncense", "incense", "core_lit_incense", C::Incense},
    {K::Radio, "StationRadio", "radio", "", C::Radio},
    {K::RestRoom, "StationRestRoom", "restroom", "", std::nullopt},
}};

} // namespace

std::span<const StationKindInfo> GetStationKinds()
{
    // The span views the static array, so it stays valid for the whole program.
    return kKinds;
}

const StationKindInfo* FindStationKind(int32_t id)
{
    // A linear search on the id, not on the position: ids skip 12 and 15, so Incense (id 13) sits
    // at position 12. An id of 12 or 15 returns null.
    for (const StationKindInfo& info : kKinds) {
        if (ToNumber(info.kind) == id)
            return &info;
    }
    return nullptr;
}

const StationKindInfo& GetStationKindInfo(StationKind kind)
{
    const StationKindInfo* info = FindStationKind(ToNumber(kind));
    // A StationKind value with no row, such as one cast from 12, falls back to the first row, the
    // waiting chair.
    return info != nullptr ? *info : kKinds.front();
}

} // namespace YOLT::Velmora
