/*
 * Exercises the customer kind catalog and the kinds built from it. Each kind's create function
 * must yield a customer of the right classes, with its starting hearts, tip and drain rates,
 * tastes and sounds. A velocity script overrides one kind's walking speed. Allergic kinds lose
 * every heart to their allergen and pay half, both when called directly and over a full scene run
 * checked against a golden trace. Hollywood twins share a service plan, and the velocity and
 * station-configuration singletons are reset where they are used.
 */
#include "game/core/activity/ActivitySupport.h"
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"
#include "game/spa/customers/kinds/CustomerKindCatalog.h"
#include "game/spa/customers/kinds/CustomerOldLadie.h"
#include "game/spa/customers/kinds/ProfiledCustomer.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/CustomerVelocities.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/Station.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/game/spa/customers/CustomerSceneLog.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using CustomerKindsTest = EngineStateTest;
using K = CustomerKind;
using namespace StationKindId;

// Expected starting values for one kind, as created from the catalog.
struct KindCase
{
    K kind;
    const char* className;
    int32_t hearts;
    float tipRate;
    float drainRate;
    // -1 in liked: one drawn type.
    std::set<int32_t> liked;
    std::set<int32_t> disliked;
    const char* hum;
    const char* drag;
};

// Businessman, BusinessWoman and MrMuscles draw their liked type. The fixed-taste rows name types
// 0 to 2, and HollywoodTwins and OldMan like nothing.
const KindCase kKinds[] = {
    {K::Businessman,
     "CustomerBusinessman",
     2,
     0.05f,
     1.25f,
     {-1},
     {},
     "audio/sfx/core/core_humm_bman.ogg",
     "audio/sfx/core/_core_drag_bman.ogg"},
    {K::BusinessWoman,
     "CustomerBusinessWoman",
     3,
     0.04f,
     1.25f,
     {-1},
     {},
     "audio/sfx/core/core_humm_bwoman.ogg",
     "audio/sfx/core/_core_drag_bwoman.ogg"},
    {K::OldLadie,
     "CustomerOldLadie",
     2,
     0.03f,
     0.75f,
     {0},
     {1},
     "audio/sfx/core/core_humm_old_ladie.ogg",
     "audio/sfx/core/_core_drag_old_ladie.ogg"},
    {K::Hippie,
     "CustomerHippie",
     4,
     0.02f,
     0.75f,
     {0, 2},
     {},
     "audio/sfx/core/core_humm_hippie.ogg",
     "audio/sfx/core/_core_drag_hippie.ogg"},
    {K::HollywoodTwins,
     "CustomerHollywoodTwins",
     3,
     0.04f,
     0.75f,
     {},
     {},
     "audio/sfx/core/core_humm_twin1.ogg",
     "audio/sfx/core/_core_drag_twin1.ogg"},
    {K::Metrosexual,
     "CustomerMetrosexual",
     3,
     0.02f,
     0.75f,
     {1},
     {},
     "audio/sfx/core/core_humm_metrosexual.ogg",
     "audio/sfx/core/_core_drag_metrosexual.ogg"},
    {K::Mother,
     "CustomerMother",
     3,
     0.03f,
     0.75f,
     {0},
     {},
     "audio/sfx/core/core_humm_mother.ogg",
     "audio/sfx/core/_core_drag_mother.ogg"},
    {K::MrMuscles,
     "CustomerMrMuscles",
     3,
     0.03f,
     1.0f,
     {-1},
     {},
     "audio/sfx/core/core_humm_muscle.ogg",
     "audio/sfx/core/_core_drag_mrmuscles.ogg"},
    {K::OldMan,
     "CustomerOldMan",
     2,
     0.04f,
     1.0f,
     {},
     {2},
     "audio/sfx/core/core_humm_old_man.ogg",
     "audio/sfx/core/_core_drag_old_man.ogg"},
    {K::PregnantWoman,
     "CustomerPregnantWoman",
     2,
     0.04f,
     1.0f,
     {2},
     {0},
     "audio/sfx/core/core_humm_pregnant.ogg",
     "audio/sfx/core/_core_drag_pregnant.ogg"},
    {K::YoungBoy,
     "CustomerYoungBoy",
     3,
     0.03f,
     1.0f,
     {2},
     {0},
     "audio/sfx/core/core_humm_emo.ogg",
     "audio/sfx/core/_core_drag_emo.ogg"},
};

TEST_F(CustomerKindsTest, EveryKindStartsWithItsNumbersTastesAndSounds)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    for (const KindCase& row : kKinds) {
        SCOPED_TRACE(row.className);
        const CustomerKindInfo& info = GetCustomerKindInfo(row.kind);
        EXPECT_STREQ(info.className, row.className);
        // Each row builds its own customer, which is released at the end of the iteration.
        std::unique_ptr<Customer> customer = info.create(&scene.Level());
        ASSERT_NE(customer, nullptr);
        EXPECT_STREQ(customer->GetClassName(), row.className);
        // She must be her own kind, a Customer and a DraggableEntity all at once.
        EXPECT_TRUE(customer->IsKindOf(info.typeId));
        EXPECT_TRUE(customer->IsKindOf(&Customer::TypeId));
        EXPECT_TRUE(customer->IsKindOf(&Core::DraggableEntity::TypeId));
        EXPECT_EQ(customer->GetHearts(), row.hearts);
        EXPECT_FLOAT_EQ(customer->GetTipRate(), row.tipRate);
        EXPECT_FLOAT_EQ(customer->GetPatienceDrainRate(), row.drainRate);
        EXPECT_STREQ(customer->GetHumSound().CStr(), row.hum);
        EXPECT_STREQ(customer->GetDragSound().CStr(), row.drag);
        const std::set<int32_t>& liked = customer->GetLikedTreatments();
        // For a drawn taste there is exactly one liked type in 0..2. The two business kinds then
        // dislike the other two types, and the rest dislike none.
        if (row.liked.count(-1) != 0) {
            ASSERT_EQ(liked.size(), 1u);
            const int32_t drawn = *liked.begin();
            EXPECT_TRUE(drawn >= 0 && drawn <= 2);
            if (row.kind == K::Businessman || row.kind == K::BusinessWoman) {
                EXPECT_EQ(customer->GetDislikedTreatments().size(), 2u);
                EXPECT_EQ(customer->GetDislikedTreatments().count(drawn), 0u);
            } else {
                EXPECT_TRUE(customer->GetDislikedTreatments().empty());
            }
        } else {
            EXPECT_EQ(liked, row.liked);
            EXPECT_EQ(customer->GetDislikedTreatments(), row.disliked);
        }
    }
}

TEST_F(CustomerKindsTest, EachKindWalksAtTheVelocityItsScriptGave)
{
    CustomerScene scene;
    SpaHarness::Options options;
    options.content.emplace_back("scripts/velocity.lua",
                                 "SetCustomersVelocity { CustomerHippie = { x = 120, y = 80 } }");
    // The script is listed as content for Start and then run against the window script, so the
    // override exists before either customer is made.
    ASSERT_TRUE(scene.Start(options));
    ASSERT_TRUE(
        Core::RunContentScript(scene.Harness().Engine().WindowScript(), "scripts/velocity.lua"));
    std::unique_ptr<Customer> hippie = GetCustomerKindInfo(K::Hippie).create(&scene.Level());
    std::unique_ptr<Customer> mother = GetCustomerKindInfo(K::Mother).create(&scene.Level());
    EXPECT_EQ(hippie->GetVelocity().x, 120.0f);
    EXPECT_EQ(hippie->GetVelocity().y, 80.0f);
    // A kind the script leaves out keeps an x velocity of 200.
    EXPECT_EQ(mother->GetVelocity().x, 200.0f);
    // Reset so later tests see the unscripted velocities.
    CustomerVelocities::Instance().Reset();
}

TEST_F(CustomerKindsTest, AnAllergenTakesEveryHeartLeftAndSheLeavesPayingHalf)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    auto lady = std::make_unique<CustomerOldLadie>(&scene.Level());
    CustomerOldLadie& customer = *lady;
    // She is added to the level before paying; the reference stays usable because the level now
    // owns her.
    scene.Level().AddEntity(std::move(lady));
    ASSERT_EQ(customer.GetHearts(), 2);
    // Type 1 is her allergen: her two hearts go to 0 at once and the head plays the allergy
    // animation.
    customer.ApplyTreatment(1, false, 4.0f);
    EXPECT_EQ(customer.GetHearts(), 0);
    EXPECT_TRUE(customer.IsOutOfHearts());
    EXPECT_EQ(customer.GetFigure().GetHeadAnimation(), ProfiledCustomer::kAllergyHead);
    // 6.00 plus the pending 4.00 type price makes 10.00, halved to 5 because she is out of hearts,
    // with no tip and one angry customer.
    customer.AddPayment(6.0f);
    customer.PayBill();
    EXPECT_FLOAT_EQ(scene.Level().GetMoneyTotal(), 5.0f);
    EXPECT_FLOAT_EQ(scene.Level().GetTipTotal(), 0.0f);
    EXPECT_EQ(scene.Level().GetAngryCustomers(), 1);
}

// An allergic kind and the treatment type she is allergic to.
struct AllergyCase
{
    K kind;
    int32_t allergen;
};

const AllergyCase kAllergic[] = {
    {K::OldLadie, 1},
    {K::OldMan, 2},
    {K::PregnantWoman, 0},
    {K::YoungBoy, 0},
};

// One after another, each allergic kind sits down, is given her allergen at a 6.00
// treatment of type price 4.00, and is taken to the changing room (out), from where she
// goes to pay and leaves.
TEST_F(CustomerKindsTest, EachAllergicKindGivenHerAllergenLeavesWithoutHeartsPayingHalf)
{
    CustomerScene scene;
    // Each kind's figure is registered with its head part and the Allergy and Stress animations
    // before Start.
    for (const AllergyCase& row : kAllergic)
        scene.AddTestFigure(GetCustomerProfile(row.kind).basePath, {"_head"},
                            {"Allergy", "Stress"});
    ASSERT_TRUE(scene.Start());
    BaseLevel& level = scene.Level();
    // A waiting chair, the changing room (out) whose customer spot she is dragged to, and a
    // register to pay at; every kind uses them in turn.
    scene.AddStation(StationKind::WaitingChair, TVec3(200, 300, 0), false);
    Station& changingOut = scene.AddStation(StationKind::ChangingRoomOut, TVec3(200, 500, 0));
    scene.AddStation(StationKind::CashRegister, TVec3(780, 500, 0));
    CustomerSceneLog log(scene);
    float money = 0.0f;
    int32_t angry = 0;
    for (const AllergyCase& row : kAllergic) {
        const CustomerKindInfo& info = GetCustomerKindInfo(row.kind);
        SCOPED_TRACE(info.className);
        Customer& customer = *level.AddCustomer(info.create(&level));
        log.Watch(customer, info.className);
        // Runs the scene until she is at a station in the waiting state, which is when the
        // treatment is given.
        ASSERT_TRUE(log.RunUntil([&] {
            return customer.GetStation() != nullptr &&
                   customer.GetStateMachine().IsInState(StateCustomerWaiting::Instance());
        }));
        log.Note("given treatment " + std::to_string(row.allergen));
        customer.ApplyTreatment(row.allergen, false, 4.0f);
        customer.AddPayment(6.0f);
        EXPECT_EQ(customer.GetHearts(), 0);
        EXPECT_TRUE(customer.IsOutOfHearts());
        EXPECT_EQ(customer.GetFigure().GetHeadAnimation(), ProfiledCustomer::kAllergyHead);
        log.Note("her visit moves on to the changing room (out); dragged there");
        customer.SetWantedStation(ChangingRoomOut);
        scene.DragTo(customer, changingOut.GetCustomerSpot());
        // Only the saved address is compared, never read, since she is gone from the list once she
        // has left.
        const Customer* leaving = &customer;
        ASSERT_TRUE(log.RunUntil([&] {
            const std::vector<Customer*>& present = level.GetCustomers();
            return std::find(present.begin(), present.end(), leaving) == present.end();
        }));
        // Totals accumulate over the rows: each kind adds 5 and one angry customer.
        money += 5.0f;
        EXPECT_FLOAT_EQ(level.GetMoneyTotal(), money) << "half of 10.00";
        EXPECT_FLOAT_EQ(level.GetTipTotal(), 0.0f);
        EXPECT_EQ(level.GetAngryCustomers(), ++angry);
    }
    StationConfigurationTable::Instance().Reset();
    // Compares the lines logged for every kind against the stored allergy trace.
    CustomerScene::ExpectGoldenTrace(log.Lines(), "customers/kinds", "allergy");
}

TEST_F(CustomerKindsTest, ATreatmentOtherThanTheAllergenDoesNotEmptyHer)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    auto lady = std::make_unique<CustomerOldLadie>(&scene.Level());
    // Type 2 is neither liked nor her allergen, so her two hearts stay. Liked type 0 then adds
    // one, making 3.
    lady->ApplyTreatment(2, false, 4.0f);
    EXPECT_EQ(lady->GetHearts(), 2);
    lady->ApplyTreatment(0, false, 4.0f);
    EXPECT_EQ(lady->GetHearts(), 3);
    EXPECT_FALSE(lady->IsOutOfHearts());
}

TEST_F(CustomerKindsTest, TheSecondTwinFollowsTheStationsHerSisterChose)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    auto first = std::make_unique<CustomerHollywoodTwins>(&scene.Level());
    auto second = std::make_unique<CustomerHollywoodTwins>(&scene.Level());
    first->SetServiceCount(2);
    second->SetServiceCount(2);
    // The first plans to the chair, the changing room and the next station.
    std::vector<int32_t> chosen;
    for (int i = 0; i < 3; ++i) {
        first->AdvanceServicePlan();
        chosen.push_back(first->GetWantedStation());
    }
    // Paired after the first has planned, so the second takes the three recorded steps instead of
    // choosing her own.
    second->PairWith(*first);
    EXPECT_EQ(second->GetTwinNumber(), 2);
    EXPECT_STREQ(second->GetHumSound().CStr(), "audio/sfx/core/core_humm_twin2.ogg");
    std::vector<int32_t> followed;
    for (int i = 0; i < 3; ++i) {
        second->AdvanceServicePlan();
        followed.push_back(second->GetWantedStation());
    }
    EXPECT_EQ(followed, chosen);
    // Following uses up her sister's steps, and the follower's count does not drop.
    EXPECT_TRUE(first->GetPlanSteps().empty());
    EXPECT_EQ(second->GetServiceCount(), 2) << "steps taken from her sister count nothing";
    // Now the second chooses, and the first follows.
    second->AdvanceServicePlan();
    first->AdvanceServicePlan();
    EXPECT_EQ(first->GetWantedStation(), second->GetWantedStation());
}

TEST_F(CustomerKindsTest, ATwinWhoseSisterIsGoneWaitsForNobody)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    auto first = std::make_unique<CustomerHollywoodTwins>(&scene.Level());
    auto second = std::make_unique<CustomerHollywoodTwins>(&scene.Level());
    second->PairWith(*first);
    // Pairing links both ways, and destroying the second clears the first's partner.
    EXPECT_EQ(first->GetPartner(), second.get());
    second.reset();
    EXPECT_EQ(first->GetPartner(), nullptr);
    // From the waiting chair her visit began with to the changing room, by her own plan.
    ASSERT_EQ(first->GetWantedStation(), 0);
    // Without a sister she advances by her own plan, and the step she took is kept as her only
    // plan step.
    first->AdvanceServicePlan();
    EXPECT_EQ(first->GetWantedStation(), 1);
    EXPECT_EQ(first->GetPlanSteps().size(), 1u);
}

} // namespace
} // namespace YOLT::Velmora
