/*
 * Steps a customer's station plan. NextServicePlanStep switches on the station kind she wanted
 * last. It hands the branching kinds to helpers that read the level's stations, the tutorial flag
 * and the random draw.
 */
#include "game/spa/customers/ServicePlan.h"

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

ServicePlanStep AfterChangingIn(ServicePlanStep step, const ServicePlanContext& context)
{
    // Here and in AfterMassage, the tutorial customer's count is left unchanged.
    if (context.tutorial) {
        step.wantedStation = MassageTable;
        return step;
    }
    // With a mat, a draw of 0.3 sends her to the mat; a draw of 0.7, or no mat, sends her to the
    // massage table.
    step.wantedStation = context.hasShiatsuMat && context.random < 0.5 ? ShiatsuMat : MassageTable;
    --step.serviceCount;
    return step;
}

ServicePlanStep AfterMassage(ServicePlanStep step, const ServicePlanContext& context)
{
    if (context.tutorial) {
        step.wantedStation = TreatmentTable;
        return step;
    }
    const uint16_t count = step.serviceCount;
    // Traced with a chair: a count of 2 picks the treatment chair and leaves 1. From the chair,
    // that 1 then picks the jacuzzi or the shower.
    if (context.hasTreatmentChair)
        step.wantedStation = count >= 3   ? TreatmentTable
                             : count >= 1 ? TreatmentChair
                                          : ChangingRoomOut;
    else
        step.wantedStation = count >= 1 ? TreatmentTable : ChangingRoomOut;
    --step.serviceCount;
    return step;
}

ServicePlanStep AfterTreatmentChair(ServicePlanStep step, const ServicePlanContext& context)
{
    // The chair step reads the count but leaves it unchanged.
    if (step.serviceCount == 0)
        step.wantedStation = ChangingRoomOut;
    else
        step.wantedStation = context.hasJacuzzi ? Jacuzzi : Shower;
    return step;
}

} // namespace

ServicePlanStep NextServicePlanStep(ServicePlanStep from, const ServicePlanContext& context)
{
    ServicePlanStep step = from;
    switch (from.wantedStation) {
    case None:
        step.wantedStation = WaitingChair;
        return step;
    case WaitingChair:
        step.wantedStation = ChangingRoomIn;
        return step;
    case ChangingRoomIn:
        return AfterChangingIn(from, context);
    case MassageTable:
    case ShiatsuMat:
        return AfterMassage(from, context);
    case TreatmentChair:
        return AfterTreatmentChair(from, context);
    case TreatmentTable:
        step.wantedStation = Shower;
        return step;
    case Shower:
    case Jacuzzi:
        step.wantedStation = ChangingRoomOut;
        return step;
    case ChangingRoomOut:
        step.wantedStation = CashRegister;
        return step;
    default:
        return step;
    }
}

} // namespace YOLT::Velmora
