#pragma once

// A customer's plan of stations: from the kind of station she wanted last, the kind she
// wants next. A pure rule, so that the level's stations, her remaining treatment count,
// the tutorial and the random draw come in as arguments:
//
//   from -1: the waiting chair; from the chair: the changing room (in);
//   from the changing room (in): the massage table, or the shiatsu mat (when the level
//     has one, with r < 0.5); the tutorial customer always the massage table; outside
//     the tutorial the count goes down by one;
//   from the massage table or shiatsu mat: the tutorial customer the treatment table;
//     with a treatment chair in the level a count of 3 or more gives the treatment table,
//     1 or 2 the treatment chair, 0 the changing room (out); without one a count of 1 or
//     more gives the treatment table and 0 the changing room (out); the count goes down
//     by one (16-bit: a count of 0 wraps, and no later step reads it);
//   from the treatment chair: with a count left the jacuzzi (when the level has one)
//     or else the shower; without, the changing room (out);
//   from the treatment table: the shower; from the shower or jacuzzi: the changing room
//     (out); from there the cash register, which is kept.
//
// An unknown kind is kept as it is.

#include "game/spa/rules/StationKinds.h"

#include <cstdint>

namespace YOLT::Velmora {

// The station kind ids (StationKinds.h) as the numbers a customer's plan holds.
namespace StationKindId {
inline constexpr int32_t None = -1;
inline constexpr int32_t WaitingChair = ToNumber(StationKind::WaitingChair);
inline constexpr int32_t ChangingRoomIn = ToNumber(StationKind::ChangingRoomIn);
inline constexpr int32_t TreatmentChair = ToNumber(StationKind::TreatmentChair);
inline constexpr int32_t MassageTable = ToNumber(StationKind::MassageTable);
inline constexpr int32_t ShiatsuMat = ToNumber(StationKind::ShiatsuMat);
inline constexpr int32_t TreatmentTable = ToNumber(StationKind::TreatmentTable);
inline constexpr int32_t Shower = ToNumber(StationKind::Shower);
inline constexpr int32_t Jacuzzi = ToNumber(StationKind::Jacuzzi);
inline constexpr int32_t ChangingRoomOut = ToNumber(StationKind::ChangingRoomOut);
inline constexpr int32_t CashRegister = ToNumber(StationKind::CashRegister);
inline constexpr int32_t CashRegisterSlot = ToNumber(StationKind::CashRegisterSlot);
} // namespace StationKindId

struct ServicePlanStep
{
    int32_t wantedStation = StationKindId::None;
    uint16_t serviceCount = 1;
};

struct ServicePlanContext
{
    bool tutorial = false;
    bool hasTreatmentChair = false;
    bool hasShiatsuMat = false;
    bool hasJacuzzi = false;
    // The step's random number in [0, 1).
    double random = 0.0;
};

ServicePlanStep NextServicePlanStep(ServicePlanStep from, const ServicePlanContext& context);

} // namespace YOLT::Velmora
