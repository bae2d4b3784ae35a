/*
 * A spa customer entity. The constructor attaches her to the floor's activity, builds her figure,
 * thought balloon and heart bar, and takes a free waiting chair as her target. Each Update
 * refreshes the bar, runs the movable and draggable bases, then the state machine, then the money
 * and heart animators. Telegrams first adjust her own treatment, food or relaxation data and then
 * always reach the state machine. Patience drains each time UpdatePatience runs; the drain is
 * faster with disturbing neighbours and slower when relaxed. When patience drops below zero she
 * loses a heart, and every heart change refills it.
 */
#include "game/spa/customers/Customer.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/sound/TSound.h"
#include "game/core/ai/Telegram.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/core/graphics/TextSprite.h"
#include "game/spa/customers/CustomerEvents.h"
#include "game/spa/customers/CustomerLiveBar.h"
#include "game/spa/customers/states/StateCustomerAwaitingService.h"
#include "game/spa/customers/states/StateCustomerServing.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/Station.h"
#include "game/spa/treatments/Treatment.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

const TColor kRelaxedColour(0.5f, 0.5f, 1.0f, 1.0f);
const TColor kPlainColour(1.0f, 0.0f, 0.0f, 1.0f);

#ifdef NDEBUG
// Only debug builds watch progress; with if constexpr the call is dropped from release builds.
constexpr bool kWatchProgress = false;
#else
constexpr bool kWatchProgress = true;
#endif

// The patience fraction under which her last heart shakes.
constexpr float kShakeFraction = 0.25f;

// Ignores z. Callers compare the result with a squared radius, so no square root is needed.
float SquaredDistance(const TVec3& a, const TVec3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The level-wide value is read on every call, not cached.
float PatienceTime()
{
    return static_cast<float>(BaseLevel::GetCustomerPatienceTime());
}

// The amount an ambient station's telegram points to (the x of the point); 0 without.
float AmountOf(const Core::Telegram& telegram)
{
    const TVec3* point = telegram.extraInfo.GetPoint();
    return point != nullptr ? point->x : 0.0f;
}

} // namespace

Customer::Customer(SpaFloor* floor)
    : Identified(TSprite::Create(0)), mPatience(PatienceTime()),
      mStateMachine(std::make_unique<StateMachineType>(*this))
{
    // She arrives (and sends her first telegrams) before the level takes her into its
    // main layer; until then the day she is built for is her host.
    Core::EntityHost* host = floor != nullptr ? &floor->GetActivity() : nullptr;
    SetHost(host);
    // Without a floor, the figure has no clock.
    mFigure.SetClock(host != nullptr ? host->GetClock() : nullptr);
    mFigure.AttachTo(*GetSprite());
    // Without a floor she keeps the default position, and no chair is taken (see below).
    if (floor != nullptr)
        SetPosition(floor->GetRandomEntryPosition());
    BuildThoughtBalloon();
    mDestinationQueue = std::make_unique<DestinationQueue>(
        *this, floor != nullptr ? &floor->GetNavigationGraph() : nullptr);
    // AddChild takes ownership through the unique_ptr. mLiveBar is only a pointer to that child,
    // cast back to the type it was built with.
    mLiveBar = static_cast<CustomerLiveBar*>(AddChild(std::make_unique<CustomerLiveBar>()));
    mLiveBar->BuildHearts(kMaxHearts, kPlainColour);
    mLiveBar->SetPosition(TVec3(kLiveBarX, kLiveBarY, 0.0f));
    // May be null when no waiting chair is free. Passers-by give this chair back through
    // SpawnSite::ReleaseReservedChair.
    if (floor != nullptr)
        mTargetStation = floor->FindAvailableStation(WaitingChair);
}

Customer::~Customer() = default;

void Customer::BuildThoughtBalloon()
{
    auto balloon = std::make_unique<Core::Entity>(TSprite::Create(0));
    balloon->GetSprite()->SetTexture(TTexture::Get(kBalloonImage));
    balloon->SetPosition(TVec3(kBalloonX, kBalloonY, 0.0f));
    mIdeaImage = balloon->AddChild(std::make_unique<Core::Entity>(TSprite::Create(0)));
    mSecondIdeaImage = balloon->AddChild(std::make_unique<Core::Entity>(TSprite::Create(1)));
    // The balloon starts hidden; both idea sprites are attached to it before it is moved into her
    // child list.
    balloon->SetVisible(false);
    mThoughtBalloon = AddChild(std::move(balloon));
}

void Customer::BuildHeartAnimation()
{
    // Centres the heart over the head and raises it by the body height: a head 40 wide and a body
    // 80 high give (-20, -80).
    const float x = -static_cast<float>(mFigure.GetHeadFrameWidth()) / 2.0f;
    const float y = -static_cast<float>(mFigure.GetBodyFrameHeight());
    Core::CreateSpriteAnimator(mHeartSprite, mHeartObject, mHeartAnimator, kAnimationScript,
                               "CustomerHeart", TTexture::Get(kHeartPlusImage), x, y);
    // Creation can leave the sprite null, and every later heart call checks for null.
    if (mHeartSprite == nullptr)
        return;
    mHeartSprite->SetLayer(1);
    GetSprite()->AddChild(mHeartSprite);
}

void Customer::BuildMoneyText()
{
    Core::LoadTextSpriteFont(mMoneyText, mMoneyObject, mMoneyAnimator, kAnimationScript,
                             "CustomerScore", 0.0f);
    if (mMoneyText == nullptr)
        return;
    mMoneyText->SetLayer(1);
    auto holder = std::make_unique<Core::Entity>(mMoneyText);
    // The money text sits at twice the body offset in y.
    holder->SetPosition(TVec3(-20.0f, 2.0f * mFigure.GetBodyOffsetY(), 0.0f));
    mMoneyTextEntity = AddChild(std::move(holder));
}

void Customer::LoadGraphics(const TString& basePath)
{
    // Uses the host set in the constructor, so graphics are loaded against the floor's activity,
    // or with a null host when there is no floor.
    mFigure.Load(GetHost(), basePath);
}

// ---- per update and telegrams ----

void Customer::Update()
{
    // The bar is set before the state machine runs, so it shows the hearts left by the previous
    // update.
    mLiveBar->SetValue(static_cast<float>(mHearts) / static_cast<float>(kMaxHearts));
    MovableEntity::Update(); // the frame time
    DraggableEntity::Update();
    mStateMachine->Update();
    if (mMoneyAnimator != nullptr)
        mMoneyAnimator->Tick();
    if (mHeartAnimator != nullptr)
        mHeartAnimator->Tick();
    if constexpr (kWatchProgress)
        WatchProgress();
}

void Customer::WatchProgress()
{
    // The watcher gets her state, position, hearts and patience to observe progress.
    const CustomerProgressWatch::Snapshot snapshot{mStateMachine->GetCurrentState(), GetPosition(),
                                                   mHearts, mPatience};
    mProgressWatch.Observe(snapshot, GetClassName(), this, GetStateName());
}

const char* Customer::GetStateName() const
{
    // States are told apart by the address of their singleton; any state not listed reads as
    // "destroyed".
    const Core::State<Customer>* state = mStateMachine->GetCurrentState();
    if (state == nullptr)
        return "none";
    if (state == &StateCustomerWaiting::Instance())
        return "waiting";
    if (state == &StateCustomerWalking::Instance())
        return "walking";
    if (state == &StateCustomerAwaitingService::Instance())
        return "awaiting service";
    if (state == &StateCustomerServing::Instance())
        return "serving";
    return "destroyed";
}

bool Customer::HandleMessage(const Core::Telegram& telegram)
{
    // The switch only adds side effects; every telegram, known or not, is then passed on, and the
    // state machine's answer is returned.
    switch (static_cast<CustomerMessage>(telegram.msg)) {
    case CustomerMessage::TreatmentApplied:
        OnTreatmentMessage(telegram);
        break;
    case CustomerMessage::FoodServed:
        OnFoodServed();
        break;
    case CustomerMessage::RelaxationEnds:
        OnRelaxationMessage(false, AmountOf(telegram));
        break;
    case CustomerMessage::RelaxationStarts:
        OnRelaxationMessage(true, AmountOf(telegram));
        break;
    default:
        break;
    }
    return mStateMachine->HandleMessage(telegram);
}

void Customer::OnRelaxationMessage(bool starts, float amount)
{
    if (starts) {
        // A second start while already relaxed is ignored. Starting with 0.4 twice and ending with
        // 0.4 leaves the relaxation at 0.
        if (mRelaxed)
            return;
        mRelaxation += amount;
        mRelaxed = true;
        mLiveBar->SetColour(kRelaxedColour);
        return;
    }
    mRelaxation -= amount;
    mRelaxed = false;
    mLiveBar->SetColour(kPlainColour);
}

void Customer::OnDestinationReached(Core::GameValue destination)
{
    // Reaching a destination becomes an Arrived telegram to herself, so the states see it through
    // HandleMessage.
    Send(this, ToNumber(CustomerMessage::Arrived), destination);
}

void Customer::OnNextWaypoint(const TVec3& next)
{
    Send(this, ToNumber(CustomerMessage::NextWaypoint), Core::GameValue::Point(&next));
}

// ---- hearts and mood ----

void Customer::OnNeighbourEnter(Customer& other)
{
    // The other customer's count goes up; her patience is the one that drains faster.
    ++other.mDisturberCount;
}

void Customer::OnNeighbourLeave(Customer& other)
{
    // Clamped at 0, so an unmatched leave cannot make the count negative.
    other.mDisturberCount = std::max(other.mDisturberCount - 1, 0);
}

void Customer::AddHearts(int32_t count)
{
    // Once she is out of hearts, gains are ignored.
    if (mOutOfHearts)
        return;
    // Counts come from content (a station's patience increment): no sum overflows.
    mHearts =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(mHearts) + count, kMaxHearts));
    UpdateMoodAnimation(true);
    // Any gain refills patience, so she gets a full period before the next loss.
    ResetPatience();
    // The plus animation is skipped when she is full or the count is not positive.
    if (mHearts < kMaxHearts && count > 0)
        RestartHeartAnimation(kHeartPlusImage);
}

void Customer::LoseHearts(int32_t count)
{
    if (mOutOfHearts)
        return;
    // Hearts are not floored and can go below 0, which shows the "Mad" face.
    mHearts -= count;
    UpdateMoodAnimation(true);
    if (mHearts < 1)
        OnOutOfHearts();
    // Patience is refilled after OnOutOfHearts, so one run-out of patience costs exactly one
    // heart.
    ResetPatience();
    RestartHeartAnimation(kHeartMinusImage);
}

void Customer::RestartHeartAnimation(const char* image)
{
    if (mHeartSprite == nullptr || mHeartAnimator == nullptr)
        return;
    mHeartSprite->SetTexture(TTexture::Get(image));
    mHeartAnimator->Rewind();
    mHeartAnimator->Play();
}

bool Customer::IsHeartAnimationPlaying() const
{
    return mHeartAnimator != nullptr && mHeartAnimator->IsPlaying();
}

void Customer::UpdateMoodAnimation(bool on)
{
    if (!on) {
        mFigure.ShowHead(false);
        return;
    }
    // 0 or fewer hearts give Mad, 1–2 Impacient, 3–4 Neutral, 5 or more Happy.
    const char* face = mHearts <= 0   ? "Mad"
                       : mHearts <= 2 ? "Impacient"
                       : mHearts <= 4 ? "Neutral"
                                      : "Happy";
    mFigure.PlayHead(face);
    mFigure.ShowHead(true);
}

void Customer::ResetPatience()
{
    // Patience is full again, so the bar stops shaking.
    mLiveBar->Shake(false);
    mPatience = PatienceTime();
}

void Customer::UpdatePatience()
{
    if (mOutOfHearts) {
        mPatience = 0.0f;
        return;
    }
    // A relaxation of 0.4 gives a calm of 0.6; a relaxation of 1 or more stops the drain.
    const float calm = std::clamp(1.0f - mRelaxation, 0.0f, 1.0f);
    // With two disturbers and a calm of 0.6, each update drains 3 × 0.6 = 1.8 times the rate.
    mPatience -= static_cast<float>(mDisturberCount + 1) * mPatienceDrainRate * calm;
    // The bar shakes once patience is below a quarter of the full time.
    if (mPatience < kShakeFraction * PatienceTime())
        mLiveBar->Shake(true);
    if (mPatience < 0.0f)
        LoseHearts(1);
}

// ---- plan ----

double Customer::DrawPlanRandom() const
{
    Core::EntityHost* host = GetHost();
    // Unlike DrawRandom, this scales NextUInt32 by 2^-32. Without a host, both return 0.
    return host != nullptr ? host->GetRandom().NextUInt32() * (1.0 / 4294967296.0) : 0.0;
}

double Customer::DrawRandom() const
{
    Core::EntityHost* host = GetHost();
    return host != nullptr ? host->GetRandom().NextReal() : 0.0;
}

ServicePlanContext Customer::MakePlanContext(double random) const
{
    ServicePlanContext context;
    context.random = random;
    // Without a floor, only the random value is set and the other fields keep their defaults.
    if (SpaFloor* level = SpaFloor::Of(*this)) {
        context.tutorial = level->GetTutorialCustomer() == this;
        context.hasTreatmentChair = level->FindFirstStation(TreatmentChair) != nullptr;
        context.hasShiatsuMat = level->FindFirstStation(ShiatsuMat) != nullptr;
        context.hasJacuzzi = level->FindFirstStation(Jacuzzi) != nullptr;
    }
    return context;
}

void Customer::AdvanceServicePlan()
{
    const ServicePlanContext context = MakePlanContext(DrawPlanRandom());
    const ServicePlanStep next = NextServicePlanStep({mWantedStation, mServiceCount}, context);
    mWantedStation = next.wantedStation;
    mServiceCount = next.serviceCount;
    // Only these five wanted stations raise a tutorial event.
    switch (mWantedStation) {
    case ChangingRoomIn:
        RaiseTutorialEvent(TutorialEvent::WantsChangingRoom);
        break;
    case MassageTable:
        RaiseTutorialEvent(TutorialEvent::WantsMassageTable);
        break;
    case TreatmentTable:
        RaiseTutorialEvent(TutorialEvent::WantsTreatmentTable);
        break;
    case Shower:
        RaiseTutorialEvent(TutorialEvent::WantsShower);
        break;
    case ChangingRoomOut:
        RaiseTutorialEvent(TutorialEvent::WantsChangingRoomOut);
        break;
    default:
        break;
    }
}

// ---- money ----

void Customer::ShowMoneyText()
{
    // The total is shown only while she is heading to the register.
    if (!mGoingToRegister || mMoneyText == nullptr)
        return;
    mMoneyText->SetText(TString::Printf("%.2f", static_cast<double>(mMoney)));
    RestartMoneyAnimation();
}

void Customer::RestartMoneyAnimation()
{
    if (mMoneyAnimator == nullptr)
        return;
    mMoneyAnimator->Rewind();
    mMoneyAnimator->Play();
}

void Customer::AddPayment(float price)
{
    // The bonus is paid once and then cleared: a price of 10 with a bonus of 2 adds 12.
    const float paid = price + mPendingTreatmentBonus;
    mMoney += paid;
    // mMoney is updated for any price; the text is shown only for a positive price and is tinted
    // when she has 0 hearts.
    if (price > 0.0f && mMoneyText != nullptr) {
        mMoneyText->SetText(TString::Printf(kMoneyFormat, static_cast<double>(paid)));
        if (mHearts == 0)
            mMoneyText->SetColor(0.7f, 0.2f, 0.0f, 1.0f);
        RestartMoneyAnimation();
    }
    mPendingTreatmentBonus = 0.0f;
}

void Customer::PayBill()
{
    SpaFloor* level = SpaFloor::Of(*this);
    float tip = 0.0f;
    if (mOutOfHearts) {
        // An out-of-hearts customer pays half and gives no tip: 40 becomes 20.
        mMoney /= 2.0f;
        if (level != nullptr)
            level->CountAngryCustomer();
    } else {
        // For example, 4 hearts, 30 money and a rate of 0.05 give a tip of 6.
        tip = static_cast<float>(mHearts) * mMoney * mTipRate;
    }
    // Without a floor the halving has already happened, but nothing is recorded.
    if (level == nullptr)
        return;
    level->AddEarnings(mMoney, tip);
    level->CountPayingCustomer();
}

void Customer::ApplyTreatment(int32_t treatmentType, bool enhanced, float typePrice)
{
    // The bonus is stored now and paid with the next AddPayment.
    mPendingTreatmentBonus = static_cast<float>(mTreatmentPriceFactor) * typePrice;
    const int32_t gain = enhanced ? 2 : 1;
    mLikedTreatmentGiven = false;
    // If a treatment is in both sets, liked wins.
    if (mLikedTreatments.count(treatmentType) != 0) {
        // A liked treatment adds the bonus plus 1, or plus 2 when enhanced.
        AddHearts(mLikedHeartBonus + gain);
        RaiseTutorialEvent(TutorialEvent::LikedTreatment);
        RaiseReminderEvent(ReminderEvent::LikedTreatment);
        mLikedTreatmentGiven = true;
    } else if (mDislikedTreatments.count(treatmentType) != 0) {
        LoseHearts(1);
        RaiseTutorialEvent(TutorialEvent::DislikedTreatment);
        RaiseReminderEvent(ReminderEvent::DislikedTreatment);
    } else {
        RaiseTutorialEvent(TutorialEvent::PlainTreatment);
    }
    // Runs for liked, disliked and plain treatments alike.
    OnTreatmentApplied(treatmentType);
}

// ---- stations ----

int32_t Customer::GetStationKind() const
{
    return mStation != nullptr ? mStation->GetStationType() : None;
}

void Customer::OnTreatmentMessage(const Core::Telegram& telegram)
{
    const Treatment* treatment = Core::KindCast<Treatment>(telegram.sender);
    // A sender that is not a treatment, or one with an invalid type, is logged and ignored.
    if (treatment == nullptr || !Treatment::IsValidType(treatment->GetType())) {
        TraceLog(kNotATreatmentLog,
                 telegram.sender != nullptr ? telegram.sender->GetClassName() : "nobody");
        return;
    }
    ApplyTreatment(treatment->GetType(), treatment->IsEnhanced(),
                   Treatment::GetTypePrice(treatment->GetType()));
}

Station* Customer::GoToSender(const Core::Telegram& telegram)
{
    if (telegram.sender == nullptr)
        return nullptr;
    Station* station = Core::KindCast<Station>(telegram.sender);
    // A sender that is not a station is logged, and null is returned.
    if (station == nullptr)
        TraceLog(kNotAStationLog, telegram.sender->GetClassName());
    return station;
}

void Customer::SendToStation(Station* station, StationMessage message)
{
    Send(station, ToNumber(message));
}

void Customer::WalkTo(Station& station)
{
    // The station hears CustomerReserved before she starts walking toward its customer spot.
    SendToStation(&station, StationMessage::CustomerReserved);
    mDestinationQueue->GetOrAddDestination(Core::GameValue::Object(&station),
                                           station.GetCustomerSpot());
    mStateMachine->ChangeState(&StateCustomerWalking::Instance());
}

void Customer::StartVisit()
{
    // The state changes first, so when GoTo arrives from her target chair, the waiting state
    // handles it.
    mStateMachine->ChangeState(&StateCustomerWaiting::Instance());
    SendFrom(mTargetStation, this, ToNumber(CustomerMessage::GoTo));
}

void Customer::PlaySound(const TString& name) const
{
    Core::EntityHost* host = GetHost();
    // With no host or no sound of that name, nothing plays.
    if (std::shared_ptr<TSound> sound = host != nullptr ? host->GetSound(name) : nullptr)
        sound->Play(false);
}

bool Customer::CanReceiveFood() const
{
    // No food while walking. While being served, food is accepted only at ChangingRoomOut. Every
    // other state accepts it.
    const Core::State<Customer>* state = mStateMachine->GetCurrentState();
    if (state == &StateCustomerWalking::Instance())
        return false;
    if (state == &StateCustomerServing::Instance())
        return GetStationKind() == ChangingRoomOut;
    return true;
}

void Customer::CheckNeighbourEnters(Customer& other)
{
    const int32_t kind = other.GetStationKind();
    // Customers with no station or at the register or its slot never count as neighbours.
    if (kind == None || kind == CashRegister || kind == CashRegisterSlot)
        return;
    // The comparison is strict: at radius 10, a squared distance of exactly 100 is not a
    // neighbour.
    if (SquaredDistance(GetPosition(), other.GetPosition()) >=
        mDisturbanceRadius * mDisturbanceRadius)
        return;
    mNeighbours.push_back(&other);
    OnNeighbourEnter(other);
}

void Customer::CheckNeighbourLeaves(Customer& other)
{
    // Leaving uses the same boundary, so there is no gap between entering and leaving.
    if (SquaredDistance(GetPosition(), other.GetPosition()) <
        mDisturbanceRadius * mDisturbanceRadius)
        return;
    OnNeighbourLeave(other);
    std::erase(mNeighbours, &other);
}

void Customer::ReleaseNeighbours()
{
    std::vector<Customer*> neighbours;
    // The list is swapped out first, so mNeighbours is already empty while each neighbour is
    // released.
    neighbours.swap(mNeighbours);
    for (Customer* neighbour : neighbours)
        OnNeighbourLeave(*neighbour);
}

// ---- events ----

void Customer::RaiseTutorialEvent(TutorialEvent event)
{
    // Forwards to the namespace-level function with herself as the source.
    Velmora::RaiseTutorialEvent(event, *this);
}

void Customer::RaiseReminderEvent(ReminderEvent event)
{
    Velmora::RaiseReminderEvent(event, *this);
}

} // namespace YOLT::Velmora
