#pragma once

// A visitor of the spa: a figure the player drags from station to station while her
// patience runs down. She carries her mood in whole hearts (0 to 5), pays each station's
// price as it serves her, may like or dislike the treatment she is given, is disturbed by
// noisy neighbours and calmed by ambient stations, and pays her bill with a tip at the
// cash register before she walks out. Her behaviour is a state machine of shared states
// (CustomerStates.h); this class holds her data and the arithmetic of hearts, patience
// and money, the plan of stations she wants (ServicePlan.h), her figure and balloons.
//
// Patience counts level updates, not milliseconds: it starts at the patience time
// ("SetCustomerPatienceTimer", default 1000) and loses (disturbers + 1) x drain rate x
// clamp(1 - relaxation, 0, 1) on every update of a waiting state; below a quarter of the
// time her last heart shakes, below 0 she loses a heart and starts again.
//
// Never built by itself: each customer kind derives from it, loads its graphics and sets
// its numbers and tastes. She reaches her day through her activity (SpaFloor::Of,
// CustomerRoster::Of): she is built for a floor, which is her host until the day places
// her; stations and neighbours are observed, never owned (entities stay
// allocated until their activity ends). Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/StateMachine.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/spa/customers/CustomerFigure.h"
#include "game/spa/customers/CustomerProgressWatch.h"
#include "game/spa/customers/ServicePlan.h"
#include "game/spa/navigation/DestinationQueue.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/TutorialEvent.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class TSprite;

namespace YOLT::Core {
class TextSprite;
namespace Tweening {
class AnimatedTSprite;
class Animator;
} // namespace Tweening
} // namespace YOLT::Core

namespace YOLT::Velmora {

class SpaFloor;

class BaseLevel;
class CustomerLiveBar;
class Station;

class Customer : public Core::Identified<Core::DraggableEntity, "Customer">
{
public:
    static constexpr int32_t kMaxHearts = 5;
    static constexpr int32_t kDefaultPatienceTime = 1000;
    static constexpr float kDefaultDisturbanceRadius = 35.0f;
    static constexpr const char* kAnimationScript = "scripts/styles/customeranimations.lua";
    static constexpr const char* kHeartPlusImage = "common/characters/overlays/heartplus.png";
    static constexpr const char* kHeartMinusImage = "common/characters/overlays/heartminus.png";
    static constexpr const char* kBalloonImage = "common/characters/ideas/balloon.png";
    static constexpr const char* kIdeaFolder = "common/characters/ideas/";
    static constexpr const char* kDefaultSound = "core_uh_place.ogg";
    static constexpr const char* kMoneyFormat = "<outline color='764000' size='1'>%.2f</outline>";
    static constexpr float kBalloonX = 25.0f;
    static constexpr float kBalloonY = -125.0f;
    static constexpr float kLiveBarX = -23.0f;
    static constexpr float kLiveBarY = 3.0f;
    // Milliseconds between idle animations: kIdleBase + kIdleStep x trunc(random x 6).
    static constexpr uint32_t kIdleBase = 13000;
    static constexpr uint32_t kIdleStep = 1000;
    static constexpr int32_t kTreatmentTypes = 3;
    // How often she asks for the enhanced variant of a treatment (when there is one).
    static constexpr double kEnhancedWish = 0.9;
    // A GoTo from something that is no station (its class name).
    static constexpr const char* kNotAStationLog =
        "ERROR: spa: customer: a GoTo from %s, which is no station, is ignored";
    // A treatment telegram from something that is no treatment of a known type.
    static constexpr const char* kNotATreatmentLog =
        "ERROR: spa: customer: a treatment from %s, which is no treatment, is ignored";

    ~Customer() override;

    using StateMachineType = Core::StateMachine<Customer>;

    // ---- per update and telegrams ----
    // Live bar value, dragging, the current state's step, the money and heart animations;
    // in debug builds the progress watch (CustomerProgressWatch.h).
    void Update() override;
    // Telegrams 5 to 7 first (CustomerMessages.h), then every telegram to the current
    // state; the state's answer (false without a state).
    bool HandleMessage(const Core::Telegram& telegram) override;
    // Telegram Arrived to herself with the destination as extra.
    void OnDestinationReached(Core::GameValue destination) override;
    // Telegram NextWaypoint to herself with the point as extra.
    void OnNextWaypoint(const TVec3& next) override;
    // Her figure (head and body) is what can be hit; nothing else of her takes a press.
    Core::Entity* HitTest(const TVec2& point, const DrawState& parent, int minAlpha) override;
    // The box of her figure under parent (her parent's world state).
    TRect GetFigureBounds(const DrawState& parent) const;
    // Only while draggable: the drag sound, half alpha, a standing pose.
    bool OnDragStart(const TVec2& point) override;
    // The first available station of the kind she wants (in the level's order) that her
    // figure overlaps takes her; else she is dropped on nothing.
    bool OnDrop(const TVec2& point) override;
    // She goes back where the drag began and stands up, with the reminder and the
    // tutorial's events of a drop over no station.
    bool OnDropOnNothing() override;
    // Awaiting service at a treatment table, a right press on her hides her wish (the
    // press is not taken).
    bool OnRightMouseDown(const TVec2& point) override;

    // ---- her own overridable behaviour ----
    virtual void OnNeighbourEnter(Customer& other);
    virtual void OnNeighbourLeave(Customer& other);
    virtual void OnStartWaiting() {}
    virtual void OnStopWaiting() {}
    virtual void UpdateNeighbour(Customer& /*other*/) {}
    virtual void OnTreatmentApplied(int32_t /*treatmentType*/) {}
    virtual void OnFoodServed() { AddHearts(1); }
    // Nothing once out of hearts; hearts rise to at most kMaxHearts, the mood shows,
    // patience starts again; a floating heart only while she stays below kMaxHearts.
    virtual void AddHearts(int32_t count);
    // Nothing once out of hearts; hearts fall (no lower limit), the mood shows, below 1
    // she is out of hearts; patience starts again; a floating broken heart.
    virtual void LoseHearts(int32_t count);
    // One step of her plan of stations; draws one random number whether it is used or not.
    virtual void AdvanceServicePlan();
    virtual void ResetPatience();
    // While going to the register: the floating money text shows her total.
    virtual void ShowMoneyText();
    virtual TString GetHumSound() const { return kDefaultSound; }
    virtual bool CanBeServed() const { return true; }
    // Off hides the head; on plays the face of her hearts and shows it.
    virtual void UpdateMoodAnimation(bool on);
    virtual TVec3 GetVelocity() const { return TVec3(200.0f, 200.0f, 1.0f); }
    virtual TString GetDragSound() const { return kDefaultSound; }
    virtual void LoadGraphics(const TString& basePath);
    virtual void OnOutOfHearts() { mOutOfHearts = true; }

    // ---- money ----
    // money += price + the pending treatment bonus (shown floating when price > 0).
    void AddPayment(float price);
    // Out of hearts: half her money, no tip, one more angry customer; else a tip of
    // hearts x money x tip rate. The level gets both and counts one more paying customer.
    void PayBill();
    // A treatment of type (0 to 2) reached her: its price x the price factor waits for the
    // next payment; liked types raise her hearts (by 2 when enhanced), disliked ones
    // take one.
    void ApplyTreatment(int32_t treatmentType, bool enhanced, float typePrice);
    // Telegram 4: the sending jar's type, whether it is enhanced and its type's price.
    void OnTreatmentMessage(const Core::Telegram& telegram);

    // ---- patience and idling ----
    // One update's patience step (the waiting states call it).
    void UpdatePatience();
    void ScheduleIdleAnimation();
    void UpdateIdleAnimation();

    // ---- balloons ----
    // Shown with the picture of the station she wants when 0 < wanted < 9; else hidden.
    void ShowThoughtBalloon(bool show);
    // The treatment she asks for; shown only at a treatment table.
    void ShowTreatmentBalloon(bool show);
    static TString GetIdeaImage(int32_t wantedStation);
    static TString GetTreatmentImage(int32_t treatmentType, bool enhanced);

    // ---- stations ----
    // The kind of her station (StationKindId), or None.
    int32_t GetStationKind() const;
    // The sender of a GoTo telegram when it is a station; null (a non-station logged).
    static Station* GoToSender(const Core::Telegram& telegram);
    void SendToStation(Station* station, StationMessage message);
    // Reserves station and walks there (her target is the caller's to set).
    void WalkTo(Station& station);
    // Her kind's constructor ends with it: waiting, and told to walk to her target (the
    // first free waiting chair; none: the telegram has no sender and she stays).
    void StartVisit();
    // The poses of ApplyPose at her station; at the end of a jacuzzi bath she steps out
    // beside it.
    void SitDown();
    void StandUp();
    void StartServicePose();
    void EndServicePose();
    // The level's sound asset name, once; nothing when it is missing.
    void PlaySound(const TString& name) const;
    // Not while walking; while served only at the changing room (out).
    bool CanReceiveFood() const;

    // Her tutorial and reminder events (CustomerEvents.h).
    void RaiseTutorialEvent(TutorialEvent event);
    void RaiseReminderEvent(ReminderEvent event);

    // ---- poses and walking ----
    // Poses at a station of kind stationKind (StationKindId).
    enum class PoseMoment
    {
        SitDown,
        StartService,
        EndService,
        StandUp,
    };
    void ApplyPose(PoseMoment moment, int32_t stationKind);
    // How far SitDown and StandUp lift her figure and balloon, in frame heights.
    static float GetPoseLift(int32_t stationKind);
    // No point: facing none, "Static", head shown, not mirrored. Else she faces the point
    // (right, left, front or back); the animation changes only with the facing.
    void FaceTowards(const TVec3* point);
    // One walking update: depth by her feet, a step of velocity x heading x dt (a gap
    // above 1 s counts as 0), then the queue's step.
    void StepAlongPath();
    void PlanToRegister();

    // ---- neighbours ----
    // A neighbour within the disturbance radius is added and told.
    void CheckNeighbourEnters(Customer& other);
    void CheckNeighbourLeaves(Customer& other);
    // Every customer she disturbs is told she leaves (OnNeighbourLeave); none is left.
    void ReleaseNeighbours();

    // ---- fields ----
    int32_t GetHearts() const { return mHearts; }
    void SetHearts(int32_t hearts) { mHearts = hearts; }
    float GetPatience() const { return mPatience; }
    float GetPatienceDrainRate() const { return mPatienceDrainRate; }
    void SetPatienceDrainRate(float rate) { mPatienceDrainRate = rate; }
    bool IsOutOfHearts() const { return mOutOfHearts; }
    float GetMoney() const { return mMoney; }
    float GetTipRate() const { return mTipRate; }
    void SetTipRate(float rate) { mTipRate = rate; }
    float GetPendingTreatmentBonus() const { return mPendingTreatmentBonus; }
    int32_t GetWantedStation() const { return mWantedStation; }
    void SetWantedStation(int32_t kind) { mWantedStation = kind; }
    uint16_t GetServiceCount() const { return mServiceCount; }
    void SetServiceCount(uint16_t count) { mServiceCount = count; }
    std::set<int32_t>& GetLikedTreatments() { return mLikedTreatments; }
    std::set<int32_t>& GetDislikedTreatments() { return mDislikedTreatments; }
    int32_t GetDisturberCount() const { return mDisturberCount; }
    void SetDisturberCount(int32_t count) { mDisturberCount = count; }
    float GetRelaxation() const { return mRelaxation; }
    void AddRelaxation(float amount) { mRelaxation += amount; }
    bool IsRelaxed() const { return mRelaxed; }
    const std::vector<Customer*>& GetNeighbours() const { return mNeighbours; }
    float GetDisturbanceRadius() const { return mDisturbanceRadius; }
    void SetLikedHeartBonus(int32_t bonus) { mLikedHeartBonus = bonus; }
    void SetTreatmentPriceFactor(int32_t factor) { mTreatmentPriceFactor = factor; }
    bool IsGoingToRegister() const { return mGoingToRegister; }
    bool WasLikedTreatmentGiven() const { return mLikedTreatmentGiven; }
    void SetLikedTreatmentGiven(bool given) { mLikedTreatmentGiven = given; }
    int32_t GetFacing() const { return mFacing; }
    void SetFacing(int32_t facing) { mFacing = facing; }
    uint32_t GetNextIdleTime() const { return mNextIdleTime; }

    // The station she is at, and the one she walks to or has reserved (not owned).
    Station* GetStation() const { return mStation; }
    void SetStation(Station* station) { mStation = station; }
    Station* GetTargetStation() const { return mTargetStation; }
    void SetTargetStation(Station* station) { mTargetStation = station; }

    StateMachineType& GetStateMachine() { return *mStateMachine; }
    DestinationQueue& GetDestinationQueue() { return *mDestinationQueue; }
    CustomerFigure& GetFigure() { return mFigure; }
    CustomerLiveBar& GetLiveBar() const { return *mLiveBar; }
    Core::Entity& GetThoughtBalloon() const { return *mThoughtBalloon; }
    Core::Entity& GetIdeaImage() const { return *mIdeaImage; }
    // The floating heart and money text; null when their pictures could not be made.
    TSprite* GetHeartSprite() const { return mHeartSprite.get(); }
    Core::TextSprite* GetMoneyText() const { return mMoneyText.get(); }
    bool IsHeartAnimationPlaying() const;
    // The name of her current state ("none" without one).
    const char* GetStateName() const;
    const CustomerProgressWatch& GetProgressWatch() const { return mProgressWatch; }

    // The random draws of her activity's generator: a 32-bit draw x 2^-32, and a real; 0
    // without a host.
    double DrawPlanRandom() const;
    double DrawRandom() const;

protected:
    // Builds the customer at a random entry position of floor (null: none; her kind's
    // constructor goes on: LoadGraphics, numbers and tastes, the heart and money text).
    explicit Customer(SpaFloor* floor);
    // The floating heart and money text (after LoadGraphics: they sit by her figure).
    void BuildHeartAnimation();
    void BuildMoneyText();

    // The context of a plan step: the tutorial, the level's stations and a random number.
    virtual ServicePlanContext MakePlanContext(double random) const;

private:
    void BuildThoughtBalloon();
    void RestartHeartAnimation(const char* image);
    void RestartMoneyAnimation();
    void LiftFigure(float lift);
    // "Static" first (its height measures the lift), then animation (null: none).
    void PlayStationPose(const char* animation, int32_t stationKind);
    void EndServicePoseAt(int32_t stationKind);
    void OnRelaxationMessage(bool starts, float amount);
    void WatchProgress();
    void ShowIdea(const TString& image);
    int32_t ChooseTreatmentType() const;
    void RaiseWantedTutorialEvent(bool dragging);
    bool FigureOverlaps(const Station& station) const;
    // The end of a drop over no station (the reminder raised when remind is set).
    bool LandOnNothing(bool remind);
    void TakePlaceAt(Station& station);
    // A busy station of the kind she wants: the reminder of why; true when it has one.
    bool CheckBusyStation(const Station& station);

    uint16_t mServiceCount = 1;
    int32_t mHearts = 3;
    float mPatience = 0.0f;
    float mPatienceDrainRate = 1.0f;
    bool mOutOfHearts = false;
    float mMoney = 0.0f;
    float mTipRate = 0.05f;
    float mPendingTreatmentBonus = 0.0f;
    int32_t mWantedStation = StationKindId::None;
    Station* mStation = nullptr;
    Station* mTargetStation = nullptr;
    std::set<int32_t> mLikedTreatments;
    std::set<int32_t> mDislikedTreatments;
    int32_t mDisturberCount = 0;
    float mRelaxation = 0.0f;
    Core::Entity* mThoughtBalloon = nullptr; // child entity
    Core::Entity* mIdeaImage = nullptr;      // child of the balloon
    Core::Entity* mSecondIdeaImage = nullptr;
    std::vector<Customer*> mNeighbours;
    float mDisturbanceRadius = kDefaultDisturbanceRadius;
    int32_t mLikedHeartBonus = 0;
    int32_t mTreatmentPriceFactor = 1;
    std::unique_ptr<StateMachineType> mStateMachine;
    CustomerFigure mFigure;
    bool mGoingToRegister = false;
    uint32_t mNextIdleTime = 0;
    int32_t mFacing = -1;
    std::shared_ptr<TSprite> mHeartSprite;
    std::unique_ptr<Core::Tweening::AnimatedTSprite> mHeartObject;
    std::unique_ptr<Core::Tweening::Animator> mHeartAnimator;
    std::unique_ptr<DestinationQueue> mDestinationQueue;
    CustomerLiveBar* mLiveBar = nullptr; // child entity
    std::shared_ptr<Core::TextSprite> mMoneyText;
    std::unique_ptr<Core::Tweening::AnimatedTSprite> mMoneyObject;
    std::unique_ptr<Core::Tweening::Animator> mMoneyAnimator;
    Core::Entity* mMoneyTextEntity = nullptr; // child entity
    bool mLikedTreatmentGiven = false;
    bool mRelaxed = false;
    CustomerProgressWatch mProgressWatch;
};

} // namespace YOLT::Velmora
