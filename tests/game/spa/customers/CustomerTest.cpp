/*
 * Drives Customer through its public calls and through telegrams sent by the level's dispatcher,
 * then checks the resulting state. The areas covered are the clocks her figures run on, patience
 * drain, hearts and faces, treatment effects and bonuses, the bill, ambient relaxation, figure
 * layout and live bar, facing, station poses and idea pictures. Each test builds a CustomerScene
 * and must see Start succeed before it adds customers. Table-driven tests loop over constant rows
 * and label failures with SCOPED_TRACE. Most of them share one scene across rows and add a fresh
 * customer per row.
 */
#include "game/spa/customers/Customer.h"

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/ai/Telegram.h"
#include "game/spa/customers/CustomerLiveBar.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/villain/Villain.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

using CustomerTest = EngineStateTest;
using namespace StationKindId;

// Figures made while a message stands over the day (the day's ready message, which
// closes itself) run on the day's clock: the message takes its own clock along.
TEST_F(CustomerTest, FiguresMadeUnderAMessageRunOnTheDaysClock)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    TWindowManager* windows = GetWindowManager();
    ASSERT_NE(windows, nullptr);
    // The modal is pushed before the customer and the villain exist, so both are created while a
    // message stands on top, which is the case under test.
    TModalWindow* message = windows->PushModal(std::make_unique<TModalWindow>());
    ASSERT_EQ(windows->GetTopModal(), message);

    CustomerTestDouble& customer = scene.AddCustomer();
    customer.GetFigure().PlayBody("Front");
    auto villain = std::make_unique<Villain>(&scene.Level());
    const TClock* day = scene.Level().GetClock();
    ASSERT_NE(day, nullptr);
    // Body, head and the villain's figure are each compared with the level's own clock pointer,
    // not merely checked for being non-null.
    EXPECT_EQ(customer.GetFigure().GetBody().GetClock(), day);
    EXPECT_EQ(customer.GetFigure().GetHead().GetClock(), day);
    EXPECT_EQ(villain->GetFigure().GetClock(), day);

    windows->PopModal();
    scene.Harness().RunUpdates(200); // the animations go on after the message is deleted
    EXPECT_EQ(customer.GetFigure().GetBody().GetClock(), day);
}

// One row of the patience table: the drain settings given to a fresh customer, how many
// UpdatePatience calls follow, and the patience, hearts and live-bar shaking expected afterwards.
struct PatienceCase
{
    const char* what;
    float drainRate;
    int disturbers;
    float relaxation;
    int updates;
    float patience;
    int32_t hearts;
    bool shaking;
};

// Patience time 1000; every customer starts with 3 hearts.
const PatienceCase kPatience[] = {
    {"2.5 an update: a quarter is left after 300", 1.25f, 1, 0.0f, 300, 250.0f, 3, false},
    {"below a quarter the last heart shakes", 1.25f, 1, 0.0f, 301, 247.5f, 3, true},
    {"exactly 0 keeps the heart", 1.25f, 1, 0.0f, 400, 0.0f, 3, true},
    {"below 0 a heart goes and patience starts again", 1.25f, 1, 0.0f, 401, 1000.0f, 2, false},
    {"relaxation 1 freezes it", 1.25f, 1, 1.0f, 500, 1000.0f, 3, false},
    {"relaxation above 1 does not raise it", 1.0f, 0, 3.0f, 500, 1000.0f, 3, false},
    {"half relaxed, half the drain", 1.0f, 0, 0.5f, 100, 950.0f, 3, false},
    {"two disturbers triple the drain", 1.0f, 2, 0.0f, 100, 700.0f, 3, false},
    {"negative relaxation drains no faster", 1.0f, 0, -2.0f, 100, 900.0f, 3, false},
};

// The rows agree with a drain per update of rate × (1 + disturbers) × (1 − relaxation held to
// 0..1). At 1.25 × 2 = 2.5, patience goes from 1000 to 250 in 300 updates. At 1.0 × 3 it reaches
// 700 in 100 updates. Relaxation 0.5 halves 1.0 to 0.5, giving 950, and relaxation −2 counts as 0,
// giving 900. Shaking starts once patience is under a quarter of 1000. A heart goes only when
// patience drops below zero, and patience then restarts at 1000.
TEST_F(CustomerTest, PatienceDrainsByDisturbersRateAndRelaxation)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    for (const PatienceCase& row : kPatience) {
        SCOPED_TRACE(row.what);
        Customer& customer = scene.AddCustomer();
        customer.SetPatienceDrainRate(row.drainRate);
        customer.SetDisturberCount(row.disturbers);
        // A fresh customer's relaxation is 0 (the relaxation test sees −0.25 after a single
        // subtraction), so the row's value is her whole relaxation.
        customer.AddRelaxation(row.relaxation);
        for (int i = 0; i < row.updates; ++i)
            customer.UpdatePatience();
        EXPECT_FLOAT_EQ(customer.GetPatience(), row.patience);
        EXPECT_EQ(customer.GetHearts(), row.hearts);
        EXPECT_EQ(customer.GetLiveBar().IsShaking(), row.shaking);
    }
}

// Losing all three starting hearts leaves her out of hearts. From then on AddHearts and LoseHearts
// change nothing, UpdatePatience keeps patience at 0 instead of refilling it, and her face stays
// Mad.
TEST_F(CustomerTest, OutOfHeartsFreezesHeartsAndPatience)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    customer.LoseHearts(3);
    EXPECT_TRUE(customer.IsOutOfHearts());
    EXPECT_EQ(customer.GetHearts(), 0);
    customer.AddHearts(2);
    customer.LoseHearts(1);
    EXPECT_EQ(customer.GetHearts(), 0);
    customer.UpdatePatience();
    EXPECT_EQ(customer.GetPatience(), 0.0f);
    EXPECT_EQ(customer.GetFigure().GetHeadAnimation(), "Mad");
}

// One row of the heart table: the starting count, a signed change, and the count, floating-heart
// animation and face expected after it.
struct HeartCase
{
    const char* what;
    int32_t hearts;
    int32_t added; // negative: lost
    int32_t expected;
    bool floatingHeart;
    const char* face;
};

// Five is the cap, so 4 + 2 and 5 + 3 both give 5. A floating heart plays for every non-zero
// change except one that ends at five. Losses are not floored, so 1 − 3 gives −2. Faces in these
// rows: 5 is Happy, 3 and 4 are Neutral, 2 is Impacient and −2 is Mad.
const HeartCase kHearts[] = {
    {"a heart below five floats", 3, 1, 4, true, "Neutral"},
    {"reaching five shows no floating heart", 4, 2, 5, false, "Happy"},
    {"five is the cap", 5, 3, 5, false, "Happy"},
    {"adding nothing floats nothing", 3, 0, 3, false, "Neutral"},
    {"a lost heart floats a broken one", 3, -1, 2, true, "Impacient"},
    {"losing more than she has goes below zero", 1, -3, -2, true, "Mad"},
};

TEST_F(CustomerTest, HeartsRiseToFiveAndFallWithTheirFaces)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    for (const HeartCase& row : kHearts) {
        SCOPED_TRACE(row.what);
        Customer& customer = scene.AddCustomer();
        customer.SetHearts(row.hearts);
        for (int i = 0; i < 10; ++i)
            customer.UpdatePatience(); // the change starts patience again
        if (row.added >= 0)
            customer.AddHearts(row.added);
        else
            customer.LoseHearts(-row.added);
        EXPECT_EQ(customer.GetHearts(), row.expected);
        EXPECT_EQ(customer.IsHeartAnimationPlaying(), row.floatingHeart);
        EXPECT_EQ(customer.GetFigure().GetHeadAnimation(), row.face);
        // After any heart change the head is shown, whereas a fresh customer's head starts hidden,
        // as the figure test checks.
        EXPECT_TRUE(customer.GetFigure().IsHeadVisible());
        EXPECT_EQ(customer.GetPatience(), 1000.0f);
        // Out of hearts means fewer than one, so the −2 row counts as out too.
        EXPECT_EQ(customer.IsOutOfHearts(), row.expected < 1);
    }
}

// At four hearts, a liked and enhanced treatment reaches the cap of five, so no floating heart
// plays, and the 3.0 type price is kept as a pending bonus. For the second customer, a disliked
// plain treatment costs one of her three hearts.
TEST_F(CustomerTest, ALikedEnhancedTreatmentAtFourHeartsGivesFiveWithoutAFloatingHeart)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    customer.SetHearts(4);
    customer.GetLikedTreatments().insert(1);
    customer.ApplyTreatment(1, true, 3.0f);
    EXPECT_EQ(customer.GetHearts(), 5);
    EXPECT_FALSE(customer.IsHeartAnimationPlaying());
    EXPECT_TRUE(customer.WasLikedTreatmentGiven());
    EXPECT_FLOAT_EQ(customer.GetPendingTreatmentBonus(), 3.0f);

    Customer& picky = scene.AddCustomer();
    picky.GetDislikedTreatments().insert(2);
    picky.SetTreatmentPriceFactor(2);
    picky.ApplyTreatment(2, false, 3.0f);
    EXPECT_EQ(picky.GetHearts(), 2);
    EXPECT_FALSE(picky.WasLikedTreatmentGiven());
    // The bonus waits for the next payment, and then goes.
    picky.AddPayment(10.0f);
    // First payment: 10 plus the pending bonus 3.0 × price factor 2 makes 16. The second payment
    // adds only 10, giving 26, because the bonus was used up.
    EXPECT_FLOAT_EQ(picky.GetMoney(), 16.0f);
    picky.AddPayment(10.0f);
    EXPECT_FLOAT_EQ(picky.GetMoney(), 26.0f);
}

TEST_F(CustomerTest, ATreatmentTelegramAppliesTheSendingJarAndOneFromAnythingElseIsIgnored)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Core::MessageDispatcher& dispatcher = scene.Level().GetDispatcher();
    const auto applied = static_cast<int32_t>(CustomerMessage::TreatmentApplied);
    // The jar is built as type 1, enhanced, matching the customer's liked type, so its telegram
    // should give two hearts.
    Treatment jar(&scene.Level(), 1, true, 2);

    Customer& customer = scene.AddCustomer();
    customer.SetHearts(3);
    customer.GetLikedTreatments().insert(1);
    // With a delay of 0 the telegram takes effect within the call, so its effects are checked
    // straight after it.
    dispatcher.DispatchMsg(0, &jar, &customer, applied);
    EXPECT_EQ(customer.GetHearts(), 5) << "a liked enhanced jar gives two hearts";
    EXPECT_TRUE(customer.WasLikedTreatmentGiven());
    EXPECT_FLOAT_EQ(customer.GetPendingTreatmentBonus(), Treatment::GetTypePrice(1));

    Customer& other = scene.AddCustomer();
    other.SetHearts(3);
    other.GetLikedTreatments().insert(1);
    // The same telegram from another customer, and then from no sender at all, must leave hearts
    // and the liked flag untouched: only a Treatment sender counts.
    dispatcher.DispatchMsg(0, &customer, &other, applied);
    dispatcher.DispatchMsg(0, nullptr, &other, applied);
    EXPECT_EQ(other.GetHearts(), 3);
    EXPECT_FALSE(other.WasLikedTreatmentGiven());
    // The shelf is static on Treatment and outlives the scene, so it is emptied before the test
    // ends.
    Treatment::ClearShelf();
}

// One bill row: hearts lost before paying, the payment made, the tip rate, and the level totals
// and angry count expected after PayBill.
struct BillCase
{
    const char* what;
    int32_t heartsLost;
    float paid;
    float tipRate;
    float money;
    float tip;
    int32_t angry;
};

// The tip is hearts × money × rate, so 3 × 10 × 0.05 = 1.5 and 1 × 20 × 0.04 = 0.8. Out of hearts,
// 10 is halved to 5, no tip is paid and she counts as angry.
const BillCase kBills[] = {
    {"out of hearts pays half and no tip", 3, 10.0f, 0.05f, 5.0f, 0.0f, 1},
    {"three hearts tip 3 x money x rate", 0, 10.0f, 0.05f, 10.0f, 1.5f, 0},
    {"one heart", 2, 20.0f, 0.04f, 20.0f, 0.8f, 0},
};

TEST_F(CustomerTest, TheBillPaysMoneyAndTipToTheLevel)
{
    for (const BillCase& row : kBills) {
        SCOPED_TRACE(row.what);
        // A new scene per row, so the level's money, tip, score and counts start from nothing each
        // time.
        CustomerScene scene;
        ASSERT_TRUE(scene.Start());
        Customer& customer = scene.AddCustomer();
        customer.SetTipRate(row.tipRate);
        customer.LoseHearts(row.heartsLost);
        customer.AddPayment(row.paid);
        customer.PayBill();
        BaseLevel& level = scene.Level();
        EXPECT_FLOAT_EQ(level.GetMoneyTotal(), row.money);
        EXPECT_FLOAT_EQ(level.GetTipTotal(), row.tip);
        EXPECT_FLOAT_EQ(level.GetScore().GetScore(), row.money + row.tip);
        EXPECT_EQ(level.GetCustomersPaid(), 1);
        EXPECT_EQ(level.GetAngryCustomers(), row.angry);
    }
}

// Relaxation telegrams carry their amount in the x of a point. An end with no start still
// subtracts, a second start while she is relaxed adds nothing, and the live bar's blue channel is
// 1 only while she is relaxed.
TEST_F(CustomerTest, AmbientStationsRelaxOnceAndAnEndWithoutAStartStillSubtracts)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    Core::MessageDispatcher& dispatcher = scene.Level().GetDispatcher();
    const TVec3 amount(0.25f, 0.0f, 0.0f);
    const auto send = [&](CustomerMessage message) {
        dispatcher.DispatchMsg(0, nullptr, &customer, ToNumber(message),
                               Core::GameValue::Point(&amount));
    };
    send(CustomerMessage::RelaxationEnds);
    EXPECT_FLOAT_EQ(customer.GetRelaxation(), -0.25f);
    EXPECT_FALSE(customer.IsRelaxed());
    send(CustomerMessage::RelaxationStarts);
    send(CustomerMessage::RelaxationStarts);
    // −0.25 + 0.25 = 0: the two starts together add 0.25 only once.
    EXPECT_FLOAT_EQ(customer.GetRelaxation(), 0.0f);
    EXPECT_TRUE(customer.IsRelaxed());
    EXPECT_FLOAT_EQ(customer.GetLiveBar().GetColour().b, 1.0f);
    send(CustomerMessage::RelaxationEnds);
    EXPECT_FLOAT_EQ(customer.GetRelaxation(), -0.25f);
    EXPECT_FLOAT_EQ(customer.GetLiveBar().GetColour().b, 0.0f);
    // Without an amount nothing is added.
    dispatcher.DispatchMsg(0, nullptr, &customer, ToNumber(CustomerMessage::RelaxationStarts));
    EXPECT_FLOAT_EQ(customer.GetRelaxation(), -0.25f);
}

// A FoodServed telegram with no sender and no payload raises the starting three hearts to four.
TEST_F(CustomerTest, FoodRaisesAHeart)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    scene.Level().GetDispatcher().DispatchMsg(0, nullptr, &customer,
                                              ToNumber(CustomerMessage::FoodServed));
    EXPECT_EQ(customer.GetHearts(), 4);
}

TEST_F(CustomerTest, TheFigureStandsOnHalfTheFrontFrameAndTheLiveBarFollowsHearts)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    // Body offset and root y both equal minus half the front frame's height, while the head sits
    // at the fixed kHeadY.
    EXPECT_EQ(customer.GetFigure().GetBodyOffsetY(), -CustomerScene::kFrontHeight / 2);
    EXPECT_EQ(customer.GetFigure().GetRoot().GetPosition().y, -CustomerScene::kFrontHeight / 2);
    EXPECT_EQ(customer.GetFigure().GetHead().GetPosition().y, CustomerFigure::kHeadY);
    EXPECT_EQ(customer.GetFigure().GetHeadAnimation(), "Normal");
    EXPECT_FALSE(customer.GetFigure().IsHeadVisible());
    // The bar always holds five heart sprites. Its shown value is hearts over five, so 2 / 5 =
    // 0.4, and it is read only after one update has run.
    ASSERT_EQ(customer.GetLiveBar().GetHeartCount(), 5u);
    customer.SetHearts(2);
    scene.Harness().RunUpdates(1);
    EXPECT_FLOAT_EQ(customer.GetLiveBar().GetShownValue(), 0.4f);
}

// A walking guest's bar is hidden: the hearts follow her hearts, but their animations
// (a script state each) start only once the bar shows, and then only the shown ones'.
TEST_F(CustomerTest, AHiddenLiveBarStartsItsHeartsAnimationsOnlyOnceShown)
{
    TAssetMap assets; // outlives the level, which points at it
    CustomerScene scene;
    const std::string heart = CustomerLiveBar::kHeartAnimation;
    // Registered before Start, under the heart animation's path with its last four characters
    // dropped.
    scene.AddTestFigure(heart.substr(0, heart.size() - 4), {});
    ASSERT_TRUE(scene.Start());
    assets.AddAsset(CustomerTestDouble::kBasePath);
    assets.AddAsset(CustomerLiveBar::kHeartAnimation);
    scene.Level().SetAssetMap(&assets);
    Customer& customer = scene.AddCustomer();
    CustomerLiveBar& bar = customer.GetLiveBar();
    ASSERT_EQ(bar.GetHeartCount(), 5u);
    // One mark per heart sprite: x once its script state exists, a dot before that.
    const auto started = [&bar] {
        std::string marks;
        for (size_t i = 0; i < bar.GetHeartCount(); ++i)
            marks += bar.GetHeartSprite(i)->GetScriptState() != nullptr ? 'x' : '.';
        return marks;
    };
    bar.SetVisible(false);
    customer.SetHearts(2);
    scene.Harness().RunUpdates(1);
    EXPECT_FLOAT_EQ(bar.GetShownValue(), 0.4f);
    // While hidden, the shown value already follows her hearts (0.4), yet no heart has started.
    EXPECT_EQ(started(), ".....");
    bar.SetVisible(true);
    scene.Harness().RunUpdates(1);
    // Once shown, only the two hearts she has start. Raising her to four then leaves all five
    // started.
    EXPECT_EQ(started(), "xx...");
    customer.SetHearts(4);
    scene.Harness().RunUpdates(1);
    EXPECT_EQ(started(), "xxxxx");
}

// A facing row: where the target lies from her, and the facing number, body animation and
// mirroring expected.
struct FacingCase
{
    const char* what;
    TVec3 offset;
    int32_t facing;
    const char* body;
    bool mirrored;
};

// Sideways wins when |x| is at least |y|, so the diagonal (−10, 10) ties and counts as left.
// Facing right is the mirrored side pose. Facings 2 and 3 are down and up the screen, where y
// grows downwards.
const FacingCase kFacings[] = {
    {"right", TVec3(10, 3, 0), 0, "Side", true},
    {"left", TVec3(-10, -3, 0), 1, "Side", false},
    {"a diagonal counts as sideways", TVec3(-10, 10, 0), 1, "Side", false},
    {"down the screen", TVec3(1, 10, 0), 2, "Front", false},
    {"up the screen", TVec3(1, -10, 0), 3, "Back", false},
};

TEST_F(CustomerTest, SheFacesWhereSheWalks)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    for (const FacingCase& row : kFacings) {
        SCOPED_TRACE(row.what);
        // Each target is built from her position at that moment.
        const TVec3 position = customer.GetPosition();
        const TVec3 point(position.x + row.offset.x, position.y + row.offset.y, 0.0f);
        customer.FaceTowards(&point);
        EXPECT_EQ(customer.GetFacing(), row.facing);
        EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), row.body);
        EXPECT_EQ(customer.GetFigure().IsMirrored(), row.mirrored);
    }
    // A null target clears the facing to −1, plays Static unmirrored and leaves the head shown.
    customer.FaceTowards(nullptr);
    EXPECT_EQ(customer.GetFacing(), -1);
    EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), "Static");
    EXPECT_FALSE(customer.GetFigure().IsMirrored());
    EXPECT_TRUE(customer.GetFigure().IsHeadVisible());
}

// A pose row: the station kind, the body animation on sitting down, how far her figure and balloon
// rise, and the animation on standing up.
struct PoseCase
{
    int32_t kind;
    const char* sitDown;
    float lift; // in "Static" frame heights
    const char* standUp;
};

// Lifts are fractions of the Static frame height, and the treatment chair's −0.11 lowers her. The
// changing room (in) seats her as Static but stands her up as Robed_Static.
const PoseCase kPoses[] = {
    {WaitingChair, "Sitting", 0.0f, "Sitting"},
    {ChangingRoomIn, "Static", 0.2f, "Robed_Static"},
    {TreatmentChair, "Sitting_Robed", -0.11f, "Sitting_Robed"},
    {MassageTable, "Laying_Robed", 0.3f, "Laying_Robed"},
    {ShiatsuMat, "Laying_Robed", 0.1f, "Laying_Robed"},
    {TreatmentTable, "Laying_Robed", 0.3f, "Laying_Robed"},
    {Shower, "Robed_Static", 0.0f, "Robed_Static"},
    {Jacuzzi, "Jacuzzi", 0.0f, "Robed_Static"},
    {ChangingRoomOut, "Robed_Static", 0.2f, "Robed_Static"},
    {CashRegister, "Static", 0.0f, "Static"},
};

TEST_F(CustomerTest, PosesAtStationsLiftHerFigureAndBalloon)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    const float base = customer.GetFigure().GetBodyOffsetY();
    for (const PoseCase& row : kPoses) {
        SCOPED_TRACE(row.kind);
        // For example, at the massage table 0.3 × kStaticHeight is subtracted from both the root's
        // base y and kBalloonY, so a positive lift moves her up the screen.
        const float lift = row.lift * CustomerScene::kStaticHeight;
        customer.ApplyPose(Customer::PoseMoment::SitDown, row.kind);
        EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), row.sitDown);
        EXPECT_FLOAT_EQ(customer.GetFigure().GetRoot().GetPosition().y, base - lift);
        EXPECT_FLOAT_EQ(customer.GetThoughtBalloon().GetPosition().y, Customer::kBalloonY - lift);
        // Only the shower hides the figure, and standing up shows it again for every kind.
        EXPECT_EQ(customer.GetFigure().GetRoot().IsVisible(), row.kind != Shower);
        customer.ApplyPose(Customer::PoseMoment::StandUp, row.kind);
        EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), row.standUp);
        EXPECT_TRUE(customer.GetFigure().GetRoot().IsVisible());
    }
    // Heading for the register puts the root back at the base y and stops her being draggable.
    customer.PlanToRegister();
    EXPECT_FLOAT_EQ(customer.GetFigure().GetRoot().GetPosition().y, base);
    EXPECT_FALSE(customer.IsDraggable());
    EXPECT_TRUE(customer.IsGoingToRegister());
}

TEST_F(CustomerTest, ServicePosesAtTheMassageHideTheFaceAndShowItAfter)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer();
    customer.UpdateMoodAnimation(true);
    // The massage's service pose hides the head. EndService returns her to the lying pose and
    // shows the head again.
    customer.ApplyPose(Customer::PoseMoment::StartService, MassageTable);
    EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), "Laying_Back_Robed");
    EXPECT_FALSE(customer.GetFigure().IsHeadVisible());
    customer.ApplyPose(Customer::PoseMoment::EndService, MassageTable);
    EXPECT_EQ(customer.GetFigure().GetBodyAnimation(), "Laying_Robed");
    EXPECT_TRUE(customer.GetFigure().IsHeadVisible());
}

TEST_F(CustomerTest, IdeaPicturesNameTheWantedStationOrTreatment)
{
    // Only the changing rooms have station idea pictures; other stations and −1 give an empty
    // path. Treatment pictures are looked up by type and a flag, and type 3 has none.
    EXPECT_EQ(Customer::GetIdeaImage(ChangingRoomIn), "common/characters/ideas/changingin.png");
    EXPECT_EQ(Customer::GetIdeaImage(ChangingRoomOut), "common/characters/ideas/changingout.png");
    EXPECT_EQ(Customer::GetIdeaImage(WaitingChair), "");
    EXPECT_EQ(Customer::GetIdeaImage(CashRegister), "");
    EXPECT_EQ(Customer::GetIdeaImage(-1), "");
    EXPECT_EQ(Customer::GetTreatmentImage(0, true), "common/characters/ideas/treatchocolate.png");
    EXPECT_EQ(Customer::GetTreatmentImage(2, false), "common/characters/ideas/treatseaweed.png");
    EXPECT_EQ(Customer::GetTreatmentImage(3, false), "");
}

} // namespace
} // namespace YOLT::Velmora
