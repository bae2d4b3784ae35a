/*
 * Checks NextServicePlanStep, which takes the current step (wanted station and remaining service
 * count) and a context, and returns the next step. The context says which optional stations the
 * level has, whether this is the tutorial, and holds one random draw. One test chains the function
 * from None to the cash register for whole visits. The other checks single transitions and how the
 * count changes.
 */
#include "game/spa/customers/ServicePlan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

// A whole-visit case: the starting service count, the level's context, the draws, and the stations
// expected in order.
struct PlanCase
{
    const char* what;
    uint16_t serviceCount;
    ServicePlanContext context;
    // The random number of each step after the first (which draws too).
    std::vector<double> randoms;
    std::vector<int32_t> expected; // the wanted kinds from -1 on, up to the register
};

// Builds a context without setting the random draw; callers set it per step.
ServicePlanContext Level(bool chair, bool shiatsu, bool jacuzzi, bool tutorial = false)
{
    ServicePlanContext context;
    context.hasTreatmentChair = chair;
    context.hasShiatsuMat = shiatsu;
    context.hasJacuzzi = jacuzzi;
    context.tutorial = tutorial;
    return context;
}

const PlanCase kPlans[] = {
    {"one service with a chair: a massage, then out",
     1,
     Level(true, false, false),
     {},
     {WaitingChair, ChangingRoomIn, MassageTable, ChangingRoomOut, CashRegister}},
    {"one service with a shiatsu mat drawn below one half",
     1,
     Level(true, true, false),
     {0.0, 0.0, 0.49},
     {WaitingChair, ChangingRoomIn, ShiatsuMat, ChangingRoomOut, CashRegister}},
    {"a draw of one half is the massage table",
     1,
     Level(true, true, false),
     {0.0, 0.0, 0.5},
     {WaitingChair, ChangingRoomIn, MassageTable, ChangingRoomOut, CashRegister}},
    {"three services with a chair and a jacuzzi",
     3,
     Level(true, false, true),
     {},
     {WaitingChair, ChangingRoomIn, MassageTable, TreatmentChair, Jacuzzi, ChangingRoomOut,
      CashRegister}},
    {"three services with a chair and no jacuzzi",
     3,
     Level(true, false, false),
     {},
     {WaitingChair, ChangingRoomIn, MassageTable, TreatmentChair, Shower, ChangingRoomOut,
      CashRegister}},
    {"four services with a chair: the treatment table",
     4,
     Level(true, false, false),
     {},
     {WaitingChair, ChangingRoomIn, MassageTable, TreatmentTable, Shower, ChangingRoomOut,
      CashRegister}},
    {"two services without a chair: the treatment table",
     2,
     Level(false, false, false),
     {},
     {WaitingChair, ChangingRoomIn, MassageTable, TreatmentTable, Shower, ChangingRoomOut,
      CashRegister}},
    {"one service without a chair: out after the massage",
     1,
     Level(false, true, true),
     {0.0, 0.0, 0.9},
     {WaitingChair, ChangingRoomIn, MassageTable, ChangingRoomOut, CashRegister}},
    {"the tutorial customer ignores counts, mats and draws",
     0,
     Level(true, true, true, true),
     {0.0, 0.0, 0.1},
     {WaitingChair, ChangingRoomIn, MassageTable, TreatmentTable, Shower, ChangingRoomOut,
      CashRegister}},
};

TEST(ServicePlanTest, PlansRunFromTheWaitingChairToTheRegister)
{
    for (const PlanCase& plan : kPlans) {
        SCOPED_TRACE(plan.what);
        // None is the step before the visit, so the first call yields the waiting chair and the
        // loop makes exactly as many calls as there are expected stations.
        ServicePlanStep step{None, plan.serviceCount};
        std::vector<int32_t> visited;
        for (size_t i = 0; i < plan.expected.size(); ++i) {
            ServicePlanContext context = plan.context;
            // Steps beyond the listed draws get 0.9, at or above one half, so no mat is drawn
            // there.
            context.random = i < plan.randoms.size() ? plan.randoms[i] : 0.9;
            step = NextServicePlanStep(step, context);
            visited.push_back(step.wantedStation);
        }
        EXPECT_EQ(visited, plan.expected);
    }
}

TEST(ServicePlanTest, CountsGoDownAtTheMassageAndTheTreatmentStepsOnly)
{
    const ServicePlanContext chair = Level(true, false, false);
    struct Step
    {
        ServicePlanStep from;
        ServicePlanStep to;
    };
    // The count drops by one going into the massage and again leaving it for the treatment chair,
    // and nowhere else. The register and a register slot each map to themselves.
    const Step steps[] = {
        {{None, 3}, {WaitingChair, 3}},
        {{WaitingChair, 3}, {ChangingRoomIn, 3}},
        {{ChangingRoomIn, 3}, {MassageTable, 2}},
        {{MassageTable, 2}, {TreatmentChair, 1}},
        {{TreatmentChair, 1}, {Shower, 1}},
        {{Shower, 1}, {ChangingRoomOut, 1}},
        {{ChangingRoomOut, 1}, {CashRegister, 1}},
        {{CashRegister, 1}, {CashRegister, 1}},
        // A count of 0 at the massage wraps; nothing later reads it.
        {{MassageTable, 0}, {ChangingRoomOut, 65535}},
        {{TreatmentChair, 0}, {ChangingRoomOut, 0}},
        {{CashRegisterSlot, 2}, {CashRegisterSlot, 2}},
    };
    for (const Step& step : steps) {
        // Every transition here uses the chair-only context.
        const ServicePlanStep next = NextServicePlanStep(step.from, chair);
        EXPECT_EQ(next.wantedStation, step.to.wantedStation) << "from " << step.from.wantedStation;
        EXPECT_EQ(next.serviceCount, step.to.serviceCount) << "from " << step.from.wantedStation;
    }
}

} // namespace
} // namespace YOLT::Velmora
