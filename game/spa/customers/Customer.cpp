#include "game/spa/customers/Customer.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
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
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/stations/kinds/StationJacuzzi.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/treatments/Treatment.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

const TColor kRelaxedColour(0.5f, 0.5f, 1.0f, 1.0f);
const TColor kPlainColour(1.0f, 0.0f, 0.0f, 1.0f);

#ifdef NDEBUG
constexpr bool kWatchProgress = false;
#else
constexpr bool kWatchProgress = true;
#endif

// The patience fraction under which her last heart shakes.
constexpr float kShakeFraction = 0.25f;

float SquaredDistance(const TVec3& a, const TVec3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Whether an enhanced jar of the type is on the shelf.
bool HasEnhancedTreatment(int32_t type)
{
    return Treatment::HasEnhanced(type);
}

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
    mFigure.SetClock(host != nullptr ? host->GetClock() : nullptr);
    mFigure.AttachTo(*GetSprite());
    if (floor != nullptr)
        SetPosition(floor->GetRandomEntryPosition());
    BuildThoughtBalloon();
    mDestinationQueue = std::make_unique<DestinationQueue>(
        *this, floor != nullptr ? &floor->GetNavigationGraph() : nullptr);
    mLiveBar = static_cast<CustomerLiveBar*>(AddChild(std::make_unique<CustomerLiveBar>()));
    mLiveBar->BuildHearts(kMaxHearts, kPlainColour);
    mLiveBar->SetPosition(TVec3(kLiveBarX, kLiveBarY, 0.0f));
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
    balloon->SetVisible(false);
    mThoughtBalloon = AddChild(std::move(balloon));
}

void Customer::BuildHeartAnimation()
{
    const float x = -static_cast<float>(mFigure.GetHeadFrameWidth()) / 2.0f;
    const float y = -static_cast<float>(mFigure.GetBodyFrameHeight());
    Core::CreateSpriteAnimator(mHeartSprite, mHeartObject, mHeartAnimator, kAnimationScript,
                               "CustomerHeart", TTexture::Get(kHeartPlusImage), x, y);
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
    holder->SetPosition(TVec3(-20.0f, 2.0f * mFigure.GetBodyOffsetY(), 0.0f));
    mMoneyTextEntity = AddChild(std::move(holder));
}

void Customer::LoadGraphics(const TString& basePath)
{
    mFigure.Load(GetHost(), basePath);
}

// ---- per update and telegrams ----

void Customer::Update()
{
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
    const CustomerProgressWatch::Snapshot snapshot{mStateMachine->GetCurrentState(), GetPosition(),
                                                   mHearts, mPatience};
    mProgressWatch.Observe(snapshot, GetClassName(), this, GetStateName());
}

const char* Customer::GetStateName() const
{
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
    Send(this, ToNumber(CustomerMessage::Arrived), destination);
}

void Customer::OnNextWaypoint(const TVec3& next)
{
    Send(this, ToNumber(CustomerMessage::NextWaypoint), Core::GameValue::Point(&next));
}

// ---- hearts and mood ----

void Customer::OnNeighbourEnter(Customer& other)
{
    ++other.mDisturberCount;
}

void Customer::OnNeighbourLeave(Customer& other)
{
    other.mDisturberCount = std::max(other.mDisturberCount - 1, 0);
}

void Customer::AddHearts(int32_t count)
{
    if (mOutOfHearts)
        return;
    // Counts come from content (a station's patience increment): no sum overflows.
    mHearts =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(mHearts) + count, kMaxHearts));
    UpdateMoodAnimation(true);
    ResetPatience();
    if (mHearts < kMaxHearts && count > 0)
        RestartHeartAnimation(kHeartPlusImage);
}

void Customer::LoseHearts(int32_t count)
{
    if (mOutOfHearts)
        return;
    mHearts -= count;
    UpdateMoodAnimation(true);
    if (mHearts < 1)
        OnOutOfHearts();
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
    const char* face = mHearts <= 0   ? "Mad"
                       : mHearts <= 2 ? "Impacient"
                       : mHearts <= 4 ? "Neutral"
                                      : "Happy";
    mFigure.PlayHead(face);
    mFigure.ShowHead(true);
}

void Customer::ResetPatience()
{
    mLiveBar->Shake(false);
    mPatience = PatienceTime();
}

void Customer::UpdatePatience()
{
    if (mOutOfHearts) {
        mPatience = 0.0f;
        return;
    }
    const float calm = std::clamp(1.0f - mRelaxation, 0.0f, 1.0f);
    mPatience -= static_cast<float>(mDisturberCount + 1) * mPatienceDrainRate * calm;
    if (mPatience < kShakeFraction * PatienceTime())
        mLiveBar->Shake(true);
    if (mPatience < 0.0f)
        LoseHearts(1);
}

// ---- plan ----

double Customer::DrawPlanRandom() const
{
    Core::EntityHost* host = GetHost();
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
    const float paid = price + mPendingTreatmentBonus;
    mMoney += paid;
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
        mMoney /= 2.0f;
        if (level != nullptr)
            level->CountAngryCustomer();
    } else {
        tip = static_cast<float>(mHearts) * mMoney * mTipRate;
    }
    if (level == nullptr)
        return;
    level->AddEarnings(mMoney, tip);
    level->CountPayingCustomer();
}

void Customer::ApplyTreatment(int32_t treatmentType, bool enhanced, float typePrice)
{
    mPendingTreatmentBonus = static_cast<float>(mTreatmentPriceFactor) * typePrice;
    const int32_t gain = enhanced ? 2 : 1;
    mLikedTreatmentGiven = false;
    if (mLikedTreatments.count(treatmentType) != 0) {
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
    OnTreatmentApplied(treatmentType);
}

// ---- idling ----

void Customer::ScheduleIdleAnimation()
{
    const uint32_t steps = static_cast<uint32_t>(std::trunc(DrawRandom() * 6.0));
    mNextIdleTime = ReadClock() + kIdleBase + kIdleStep * steps;
}

// ---- balloons ----

TString Customer::GetIdeaImage(int32_t wantedStation)
{
    static const char* const kImages[] = {
        "",
        "changingin.png",
        "treatchair.png",
        "massage.png",
        "shiatsu.png",
        "treattable.png",
        "shower.png",
        "jacuzzi.png",
        "changingout.png",
    };
    if (wantedStation <= WaitingChair || wantedStation >= CashRegister)
        return TString();
    return TString(kIdeaFolder) + kImages[wantedStation];
}

TString Customer::GetTreatmentImage(int32_t treatmentType, bool enhanced)
{
    static const char* const kImages[][2] = {
        {"treatmud.png", "treatchocolate.png"},
        {"treatcitric.png", "treataloe.png"},
        {"treatseaweed.png", "treatbutter.png"},
    };
    if (treatmentType < 0 || treatmentType > 2)
        return TString();
    return TString(kIdeaFolder) + kImages[treatmentType][enhanced ? 1 : 0];
}

// ---- poses and walking ----

float Customer::GetPoseLift(int32_t stationKind)
{
    switch (stationKind) {
    case ChangingRoomIn:
    case ChangingRoomOut:
        return 0.2f;
    case TreatmentChair:
        return -0.11f;
    case MassageTable:
    case TreatmentTable:
        return 0.3f;
    case ShiatsuMat:
        return 0.1f;
    default:
        return 0.0f;
    }
}

void Customer::LiftFigure(float lift)
{
    mFigure.LiftBody(lift);
    mThoughtBalloon->SetPosition(TVec3(kBalloonX, kBalloonY - lift, 0.0f));
}

namespace {

// The body animation of a pose at a station kind; null: the pose plays nothing.
const char* SitDownAnimation(int32_t kind)
{
    switch (kind) {
    case WaitingChair:
        return "Sitting";
    case ChangingRoomIn:
        return "Static";
    case TreatmentChair:
        return "Sitting_Robed";
    case MassageTable:
    case ShiatsuMat:
    case TreatmentTable:
        return "Laying_Robed";
    case Shower:
    case ChangingRoomOut:
        return "Robed_Static";
    case Jacuzzi:
        return "Jacuzzi";
    default:
        return nullptr;
    }
}

const char* StandUpAnimation(int32_t kind)
{
    switch (kind) {
    case ChangingRoomIn:
    case Shower:
    case Jacuzzi:
        return "Robed_Static";
    default:
        return SitDownAnimation(kind);
    }
}

} // namespace

void Customer::PlayStationPose(const char* animation, int32_t stationKind)
{
    mFigure.PlayBody("Static");
    const float height = static_cast<float>(mFigure.GetBodyFrameHeight());
    if (animation != nullptr)
        mFigure.PlayBody(animation);
    LiftFigure(GetPoseLift(stationKind) * height);
}

void Customer::ApplyPose(PoseMoment moment, int32_t stationKind)
{
    switch (moment) {
    case PoseMoment::SitDown:
        PlayStationPose(SitDownAnimation(stationKind), stationKind);
        if (stationKind == Shower)
            mFigure.ShowRoot(false);
        mFigure.SetHeadMirrored(mFacing == 0);
        return;
    case PoseMoment::StandUp:
        PlayStationPose(StandUpAnimation(stationKind), stationKind);
        if (stationKind == Shower)
            mFigure.ShowRoot(true);
        return;
    case PoseMoment::StartService:
        if (stationKind == MassageTable || stationKind == ShiatsuMat) {
            mFigure.PlayBody("Laying_Back_Robed");
            UpdateMoodAnimation(false);
        } else if (stationKind == CashRegister) {
            UpdateMoodAnimation(true);
        }
        return;
    case PoseMoment::EndService:
        EndServicePoseAt(stationKind);
        return;
    }
}

void Customer::EndServicePoseAt(int32_t stationKind)
{
    switch (stationKind) {
    case ChangingRoomIn:
        mFigure.PlayBody("Robed_Static");
        return;
    case MassageTable:
    case ShiatsuMat:
        mFigure.PlayBody("Laying_Robed");
        UpdateMoodAnimation(true);
        return;
    case Shower:
        mFigure.ShowRoot(true);
        return;
    case Jacuzzi:
        ApplyPose(PoseMoment::StandUp, stationKind);
        return;
    case ChangingRoomOut:
        mFigure.PlayBody("Static");
        return;
    default:
        return;
    }
}

void Customer::FaceTowards(const TVec3* point)
{
    if (point == nullptr) {
        mFacing = -1;
        mFigure.PlayBody("Static");
        mFigure.ShowHead(true);
        mFigure.SetMirrored(false);
        return;
    }
    const TVec3 position = GetPosition();
    const float dx = point->x - position.x;
    const float dy = point->y - position.y;
    int32_t facing;
    if (std::fabs(dy) <= std::fabs(dx))
        facing = dx < 0.0f ? 1 : 0;
    else
        facing = dy < 0.0f ? 3 : 2;
    if (facing == mFacing)
        return;
    mFacing = facing;
    switch (facing) {
    case 0:
    case 1:
        mFigure.PlayBody("Side");
        mFigure.SetMirrored(facing == 0);
        break;
    case 2:
        mFigure.PlayBody("Front");
        mFigure.SetMirrored(false);
        break;
    default:
        mFigure.PlayBody("Back");
        mFigure.SetMirrored(false);
        break;
    }
}

void Customer::StepAlongPath()
{
    SetZLayer(LuaBinding::ToInteger<int32_t>(std::trunc(GetSprite()->GetPosition().y) + 1.0));
    float dt = GetDt();
    if (dt > 1.0f)
        dt = 0.0f;
    const TVec3 heading = mDestinationQueue->GetHeadingToNextPoint();
    const TVec3 velocity = GetVelocity();
    SetVelocity(velocity); // the queue measures her step by it
    TVec3 position = GetPosition();
    position.x += velocity.x * heading.x * dt;
    position.y += velocity.y * heading.y * dt;
    SetPosition(position);
    mDestinationQueue->StepTowardsNextPoint(dt);
}

void Customer::PlanToRegister()
{
    mGoingToRegister = true;
    mFigure.ResetRootHeight();
    SetDraggable(false);
}

// ---- stations ----

int32_t Customer::GetStationKind() const
{
    return mStation != nullptr ? mStation->GetStationType() : None;
}

void Customer::OnTreatmentMessage(const Core::Telegram& telegram)
{
    const Treatment* treatment = Core::KindCast<Treatment>(telegram.sender);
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
    SendToStation(&station, StationMessage::CustomerReserved);
    mDestinationQueue->GetOrAddDestination(Core::GameValue::Object(&station),
                                           station.GetCustomerSpot());
    mStateMachine->ChangeState(&StateCustomerWalking::Instance());
}

void Customer::StartVisit()
{
    mStateMachine->ChangeState(&StateCustomerWaiting::Instance());
    SendFrom(mTargetStation, this, ToNumber(CustomerMessage::GoTo));
}

void Customer::SitDown()
{
    ApplyPose(PoseMoment::SitDown, GetStationKind());
}

void Customer::StandUp()
{
    ApplyPose(PoseMoment::StandUp, GetStationKind());
}

void Customer::StartServicePose()
{
    ApplyPose(PoseMoment::StartService, GetStationKind());
}

void Customer::EndServicePose()
{
    ApplyPose(PoseMoment::EndService, GetStationKind());
    if (GetStationKind() != Jacuzzi)
        return;
    const TVec3 spot = mStation->GetCustomerSpot();
    SetPosition(TVec3(spot.x + 20.0f, spot.y + 7.0f, spot.z));
    SetZLayer(mStation->GetZOrder() + 1);
}

void Customer::PlaySound(const TString& name) const
{
    Core::EntityHost* host = GetHost();
    if (std::shared_ptr<TSound> sound = host != nullptr ? host->GetSound(name) : nullptr)
        sound->Play(false);
}

bool Customer::CanReceiveFood() const
{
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
    if (kind == None || kind == CashRegister || kind == CashRegisterSlot)
        return;
    if (SquaredDistance(GetPosition(), other.GetPosition()) >=
        mDisturbanceRadius * mDisturbanceRadius)
        return;
    mNeighbours.push_back(&other);
    OnNeighbourEnter(other);
}

void Customer::CheckNeighbourLeaves(Customer& other)
{
    if (SquaredDistance(GetPosition(), other.GetPosition()) <
        mDisturbanceRadius * mDisturbanceRadius)
        return;
    OnNeighbourLeave(other);
    std::erase(mNeighbours, &other);
}

void Customer::ReleaseNeighbours()
{
    std::vector<Customer*> neighbours;
    neighbours.swap(mNeighbours);
    for (Customer* neighbour : neighbours)
        OnNeighbourLeave(*neighbour);
}

// ---- balloons ----

void Customer::ShowThoughtBalloon(bool show)
{
    const TString image = show ? GetIdeaImage(mWantedStation) : TString();
    if (image.Length() == 0) {
        mThoughtBalloon->SetVisible(false);
        return;
    }
    ShowIdea(image);
    SpaFloor* level = SpaFloor::Of(*this);
    if (level == nullptr)
        return;
    // The level may have neither.
    if (mWantedStation == ChangingRoomIn) {
        if (auto* room =
                Core::KindCast<StationChangingRoomIn>(level->FindFirstStation(ChangingRoomIn)))
            room->RequestRefill();
    } else if (mWantedStation == Jacuzzi) {
        if (auto* jacuzzi = Core::KindCast<StationJacuzzi>(level->FindFirstStation(Jacuzzi)))
            jacuzzi->RequestRefill();
    }
}

void Customer::ShowIdea(const TString& image)
{
    mIdeaImage->SetPosition(TVec3(0.0f, -5.0f, 0.0f));
    mIdeaImage->GetSprite()->SetTexture(TTexture::Get(image));
    mIdeaImage->SetVisible(true);
    mSecondIdeaImage->SetVisible(false);
    mThoughtBalloon->SetVisible(true);
}

int32_t Customer::ChooseTreatmentType() const
{
    if (!mLikedTreatments.empty()) {
        auto liked = mLikedTreatments.begin();
        std::advance(
            liked, static_cast<long>(DrawRandom() * static_cast<double>(mLikedTreatments.size())));
        return *liked;
    }
    const auto draw = [this] { return static_cast<int32_t>(DrawRandom() * kTreatmentTypes); };
    if (mDislikedTreatments.empty())
        return draw();
    // Every type disliked would never end the draws: the first one stands then.
    const int32_t first = draw();
    if (mDislikedTreatments.size() >= static_cast<size_t>(kTreatmentTypes))
        return first;
    int32_t type = first;
    while (mDislikedTreatments.count(type) != 0)
        type = draw();
    return type;
}

void Customer::ShowTreatmentBalloon(bool show)
{
    if (!show) {
        mThoughtBalloon->SetVisible(false);
        return;
    }
    if (GetStationKind() != TreatmentTable)
        return;
    const int32_t type = ChooseTreatmentType();
    const bool wantsEnhanced = DrawRandom() < kEnhancedWish;
    const bool enhanced = wantsEnhanced && HasEnhancedTreatment(type);
    ShowIdea(GetTreatmentImage(type, enhanced));
}

// ---- idling and dragging ----

void Customer::UpdateIdleAnimation()
{
    if (mNextIdleTime == 0 || ReadClock() < mNextIdleTime)
        return;
    ScheduleIdleAnimation();
    if (GetDragged() == this)
        return;
    switch (GetStationKind()) {
    case WaitingChair:
        mFigure.PlayBody("Sitting_Idle");
        break;
    case ChangingRoomIn:
    case Shower:
        mFigure.PlayBody("Robed_Idle");
        break;
    case TreatmentChair:
        mFigure.PlayBody("Sitting_Robed_Idle");
        break;
    case ChangingRoomOut:
    case CashRegister:
        mFigure.PlayBody("Idle");
        break;
    default:
        break;
    }
}

void Customer::RaiseWantedTutorialEvent(bool dragging)
{
    struct Row
    {
        int32_t wanted;
        TutorialEvent afterPlan;
        TutorialEvent onDrag;
    };
    static const Row kRows[] = {
        {ChangingRoomIn, TutorialEvent::WantsChangingRoom, TutorialEvent::DragForChangingRoom},
        {MassageTable, TutorialEvent::WantsMassageTable, TutorialEvent::DragForMassageTable},
        {TreatmentTable, TutorialEvent::WantsTreatmentTable, TutorialEvent::DragForTreatmentTable},
        {Shower, TutorialEvent::WantsShower, TutorialEvent::DragForShower},
        {ChangingRoomOut, TutorialEvent::WantsChangingRoomOut,
         TutorialEvent::DragForChangingRoomOut},
    };
    for (const Row& row : kRows) {
        if (row.wanted == mWantedStation)
            RaiseTutorialEvent(dragging ? row.onDrag : row.afterPlan);
    }
}

bool Customer::OnDragStart(const TVec2& /*point*/)
{
    PlaySound(GetDragSound());
    GetSprite()->SetAlpha(0.5f);
    const int32_t kind = GetStationKind();
    if (kind == WaitingChair || kind == ChangingRoomOut)
        mFigure.PlayBody("Static");
    else if (kind >= ChangingRoomIn && kind <= Jacuzzi)
        mFigure.PlayBody("Robed_Static");
    RaiseTutorialEvent(TutorialEvent::CustomerPickedUp);
    RaiseWantedTutorialEvent(true);
    return true;
}

TRect Customer::GetFigureBounds(const DrawState& parent) const
{
    TRect figure;
    mFigure.GetRoot().GetBounds(figure, ComposeWith(parent));
    return figure;
}

Core::Entity* Customer::HitTest(const TVec2& point, const DrawState& parent, int /*minAlpha*/)
{
    const TRect figure = GetFigureBounds(parent);
    return figure.left <= point.x && point.x < figure.right && figure.top <= point.y &&
                   point.y < figure.bottom
               ? this
               : nullptr;
}

bool Customer::FigureOverlaps(const Station& station) const
{
    if (station.GetSprite() == nullptr)
        return false;
    const TRect figure = GetFigureBounds(GetParentWorldMatrix());
    TRect picture;
    station.GetSprite()->GetBounds(picture, station.GetParentWorldMatrix());
    return figure.left <= picture.right && picture.left <= figure.right &&
           figure.top <= picture.bottom && picture.top <= figure.bottom;
}

bool Customer::OnDrop(const TVec2& /*point*/)
{
    GetSprite()->SetAlpha(1.0f);
    SpaFloor* level = SpaFloor::Of(*this);
    bool busyReminded = false;
    if (level != nullptr) {
        for (Station* station : level->GetStations()) {
            if (station->GetStationType() != mWantedStation || !FigureOverlaps(*station))
                continue;
            if (station->IsAvailable()) {
                TakePlaceAt(*station);
                return true;
            }
            busyReminded = CheckBusyStation(*station) || busyReminded;
        }
    }
    return LandOnNothing(!busyReminded);
}

bool Customer::OnDropOnNothing()
{
    GetSprite()->SetAlpha(1.0f);
    return LandOnNothing(true);
}

bool Customer::LandOnNothing(bool remind)
{
    ReturnToStart();
    if (remind)
        RaiseReminderEvent(ReminderEvent::CustomerMisplaced);
    StandUp();
    RaiseTutorialEvent(TutorialEvent::CustomerDropped);
    RaiseWantedTutorialEvent(false);
    return true;
}

void Customer::TakePlaceAt(Station& station)
{
    if (mStation != nullptr)
        SendToStation(mStation, StationMessage::CustomerGone);
    mStation = &station;
    SitDown();
    Send(this, ToNumber(CustomerMessage::Arrived), Core::GameValue::Object(&station));
    if (SpaFloor* level = SpaFloor::Of(*this))
        level->NotifyCustomerMoved(*this);
    RaiseReminderEvent(ReminderEvent::CustomerPlaced);
}

bool Customer::CheckBusyStation(const Station& station)
{
    if (mWantedStation == ChangingRoomIn && station.GetItemsInUse() == 0) {
        RaiseReminderEvent(ReminderEvent::OutOfRobes);
        return true;
    }
    const bool waitingSetup =
        station.GetStateMachine().IsInState(StateStationWaitingSetup::Instance());
    if (mWantedStation == TreatmentTable && waitingSetup) {
        RaiseReminderEvent(ReminderEvent::TreatmentTableNeedsSetUp);
        return true;
    }
    if (mWantedStation == Jacuzzi && waitingSetup) {
        RaiseReminderEvent(ReminderEvent::JacuzziNeedsSetUp);
        return true;
    }
    return false;
}

bool Customer::OnRightMouseDown(const TVec2& point)
{
    if (mWantedStation == TreatmentTable &&
        mStateMachine->IsInState(StateCustomerAwaitingService::Instance()) &&
        HitTest(point, GetParentWorldMatrix(), -1) != nullptr)
        ShowTreatmentBalloon(false);
    return false;
}

// ---- events ----

void Customer::RaiseTutorialEvent(TutorialEvent event)
{
    Velmora::RaiseTutorialEvent(event, *this);
}

void Customer::RaiseReminderEvent(ReminderEvent event)
{
    Velmora::RaiseReminderEvent(event, *this);
}

} // namespace YOLT::Velmora
