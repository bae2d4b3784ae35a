#pragma once

// The base of the spa's station kinds (StationKinds.h): a place where a customer is
// served. A station holds at most one customer and one worker (neither owned, both held
// weakly), runs a timed work cycle and, for some kinds, a set-up cycle after it, shown by a
// progress bar ("common/gui/patience", filling upwards), a looping work sound, particles
// (the effect "common/stations/<folder>/working_particles.lua" or "setup_particles.lua",
// when its kind has one) and an overlay animation. It glows when the player points at it or drags a
// customer who wants it over it, and calls the heroine when clicked. Its behaviour is a state
// machine of five states (states/StateStation*.h) driven by telegrams
// (StationMessages.h); every decision that differs between kinds is asked of the station
// through its trait operations below.
//
// Derived values come from the kind's class-wide configuration
// (StationConfigurationTable) and the station's upgrade state: -1 not bought, 0 never set,
// 1 the base level, 2 and 3 the two upgrade levels. Upgrade level k (0 or 1) counts from
// state k + 2 on; a state above 3 counts both levels and no more.
//   working time  trunc(f x base), f = 1 - sum of workingTimeFactor, 1 when negative
//   set-up time   the same with the base set-up time
//   price         (1 + sum of priceFactor) x base price
//   relaxation    (1 + sum of relaxatingFactor) + base relaxation factor
//   patience      sum of patienceIncrement + base patience increment
//   capacity      sum of capacityIncrement + base capacity
//
// Pictures: "common/stations/<folder>/<level text>", where the level text is "0" for
// state -1, "1" for state 0 and the state otherwise, followed by "_<variant>" when the
// station has a variant, or for a part (a door) by "_<part>_<animation state>".
//
// A station lives in the current level's main layer and station list (BaseLevel::
// AddStation); the kinds' script creators build it there and read its table:
// "node" (navigation node of the worker's spot), "dispX", "dispY" (the picture's offset
// from that node in picture widths and heights; 0 and 1 by default), and the entity keys
// "EntityName", "UpgradeState", "zLayer". A station that goes away mid-work releases its
// worker (Released) and its customer (ServiceDone). Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec2.h"
#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/StateMachine.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"
#include "game/spa/rules/StationKinds.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/StationUpgradeLevel.h"
#include "game/spa/stations/WeakEntity.h"

#include <cstdint>
#include <memory>

class TAnimatedSprite;
class TLuaParticleSystem;
class TSoundInstance;
class TSprite;
class TTexture;

namespace YOLT::Core {
class BaseActivity;
class ProgressBar;
namespace Tweening {
class AnimatedTSprite;
class Animator;
} // namespace Tweening
} // namespace YOLT::Core

namespace YOLT::Velmora {

class BaseLevel;
enum class CustomerMessage : int32_t;
enum class WorkerMessage : int32_t;

class Station : public Core::Identified<Core::Entity, "Station">
{
public:
    static constexpr const char* kStationsFolder = "common/stations/";
    static constexpr const char* kProgressBarBase = "common/gui/patience";
    static constexpr const char* kSoundFolder = "audio/sfx/core/";
    static constexpr const char* kClickSound = "audio/sfx/core/core_click_station.ogg";
    static constexpr const char* kWorkingParticles = "working_particles.lua";
    static constexpr const char* kSetupParticles = "setup_particles.lua";
    static constexpr const char* kWorkingOverlay = "working_overlay";
    static constexpr const char* kSetupOverlay = "setup_overlay";
    static constexpr const char* kWorkAnimation = "Work";
    static constexpr const char* kSetupAnimation = "Setup";
    static constexpr const char* kAnimationsScript = "animations.lua";
    static constexpr const char* kPulseTable = "Pulse";
    static constexpr int kHitAlpha = 128;
    static constexpr uint8_t kGlowRadius = 6;
    static constexpr float kGlowStrength = 6.0f;
    static constexpr uint8_t kGlowPasses = 1;
    static constexpr int kHighlightLift = 8; // the glow's anchor sits this far above its foot

    explicit Station(StationKind kind);
    ~Station() override;

    // ---- Entity ----
    void Update() override;
    bool HandleMessage(const Core::Telegram& telegram) override;
    // Places the station at its "node" of the floor, moved by "dispX" and "dispY" times
    // its picture's size. A node the floor lacks, or a displacement that is not a number
    // of at most kMostDisplacement, leaves it unplaced (IsPlaced), with a log line.
    void LoadFromTable(TLuaTable& table) override;
    // Whether the last LoadFromTable found its place; an unplaced station is refused.
    bool IsPlaced() const { return mPlaced; }
    static constexpr double kMostDisplacement = 100.0;
    // The day's script, the station, the node, the floor's node count.
    static constexpr const char* kNoNodeLog =
        "ERROR: spa: %s: %s: node %d is not a node of the navigation graph (%d nodes): the "
        "station is refused";
    // The day's script, the station, the key, its value.
    static constexpr const char* kBadDisplacementLog =
        "ERROR: spa: %s: %s: %s = %g is no displacement: the station is refused";
    bool SetUpgradeState(int32_t state) override;
    void ShowHighlight() override;
    void HideHighlight() override;
    bool CanHighlight() const override;
    bool OnMouseDown(const TVec2& point) override;
    bool OnMouseMove(const TVec2& point) override;
    // Back to Idle without customer, worker or supply item (a level restarts).
    void Reset() override;

    // ---- kind and traits ----
    StationKind GetKind() const { return mKind; }
    int32_t GetStationType() const { return ToNumber(mKind); }
    const char* GetFolderName() const;
    virtual bool IsAvailable() const;
    virtual Station* FindQueuePlace() { return nullptr; }
    virtual bool CanCallWorker() const;
    virtual bool HasSupplyItem() const { return false; }
    virtual bool NeedsSupplyItem() const { return false; }
    virtual bool NeedsSetupAfterWork() const { return false; }
    virtual bool HasPostWork() const { return false; }
    virtual bool StartsWithWorkerOnly() const { return true; }
    virtual bool IsWorkerOperated() const { return false; }
    virtual bool KeepsWorker() const { return IsWorkerOperated(); }
    virtual bool OnSetupBegins() { return true; }
    virtual bool ServesCustomer() const { return false; }
    virtual bool StartsWithoutWorker() const { return true; }
    virtual bool HasQueuedCustomer() const { return false; }
    virtual int32_t GetItemsInUse() const { return 0; }

    // ---- customer, worker, supply ----
    Core::Entity* GetCustomer() const { return mCustomer.Get(); }
    bool HasCustomerArrived() const { return mCustomerArrived; }
    virtual void SetCustomer(Core::Entity* customer, bool arrived);
    Core::Entity* GetWorker() const { return mWorker.Get(); }
    bool HasWorkerArrived() const { return mWorkerArrived; }
    void SetWorker(Core::Entity* worker, bool arrived);
    Core::Entity* GetSupplyItem() const { return mSupplyItem.Get(); }
    void SetSupplyItem(Core::Entity* item) { mSupplyItem = WeakEntity(item); }
    virtual TVec3 GetWorkerSpot() const { return mWorkerSpot; }
    virtual TVec3 GetCustomerSpot() const;
    virtual void OnCustomerInRadius(Core::Entity& /*customer*/) {}
    // The level removes the station: its cycle stops, its effect leaves the activity, its
    // worker gets Released and its customer ServiceDone, and it forgets both.
    virtual void OnRemoved(Core::BaseActivity& activity);

    // ---- class-wide base values (0 for a kind without configuration) ----
    virtual uint32_t GetBaseWorkingTime() const;
    virtual uint32_t GetBaseSetupTime() const;
    virtual float GetBasePrice() const;
    virtual float GetBaseRelaxationFactor() const;
    virtual int32_t GetBasePatienceIncrement() const;
    virtual int32_t GetBaseCapacity() const;
    // Zeros for a kind without upgrade levels or a level other than 0 and 1.
    virtual StationUpgradeLevel GetUpgrade(int level) const;
    virtual TVec3 GetWorkingOverlayOffset() const;

    // ---- derived values ----
    uint32_t GetWorkingTime() const;
    uint32_t GetSetupTime() const;
    float GetPrice() const;
    float GetRelaxation() const;
    int32_t GetPatienceIncrement() const;
    int32_t GetCapacity() const;
    // How many upgrade levels the upgrade state counts (0 to 2).
    int CountedUpgradeLevels() const;

    // ---- cycles (the states call these) ----
    virtual void StartWorking(uint32_t ms);
    virtual void StopWorking();
    virtual void StartSetup(uint32_t ms);
    virtual void StopSetup();
    // Shows the running cycle's fraction; sends CycleFinished to itself once it is over
    // (at the first update for a cycle of length 0).
    virtual void UpdateProgress();
    virtual void RunParticleScript(const TString& file, TVec3 offset);
    bool IsCycleRunning() const { return mCycleRunning; }
    float GetCycleFraction() const;

    // ---- hooks of the states ----
    virtual void OnIdleEntered();
    virtual void OnWorkStarted();
    virtual void OnPostWorkEntered();
    virtual void OnWaitingSetupEnter();
    virtual void OnSetupStarted();
    virtual void OnCustomerArrived() {}
    virtual void OnClicked() {}
    virtual void OnWorkerArrived() {}
    virtual void EmptyHook() {}

    // ---- pictures ----
    virtual TString GetAnimationState() const { return TString(); }
    virtual TString GetWorkSoundName() const;
    virtual TString GetSetupSoundName() const { return TString(); }
    virtual void RefreshGraphics();
    // The picture name for part ("" for the station's own picture).
    TString GetPictureName(const TString& part) const;
    // The last name the station's own picture was loaded from.
    const TString& GetLoadedPictureName() const { return mPictureName; }
    const TString& GetVariant() const { return mVariant; }
    void SetVariant(const TString& variant) { mVariant = variant; }
    bool IsHighlightShown() const;

    // ---- state machine and telegrams ----
    Core::StateMachine<Station>& GetStateMachine() { return mStateMachine; }
    const Core::StateMachine<Station>& GetStateMachine() const { return mStateMachine; }
    // message (delay 0, sender this station, extra 0) to the customer or the worker;
    // nothing without one.
    void SendToCustomer(CustomerMessage message);
    void SendToWorker(WorkerMessage message);
    // The telegram's sender when it is an entity, else null.
    static Core::Entity* SenderOf(const Core::Telegram& telegram);

    // ---- parts the states and kinds reach ----
    Core::ProgressBar* GetProgressBar() const { return mProgressBar; }
    const std::shared_ptr<TAnimatedSprite>& GetOverlaySprite() const { return mOverlaySprite; }
    const std::shared_ptr<TSprite>& GetHighlightSprite() const { return mHighlightSprite; }
    TLuaParticleSystem& GetParticles() const { return *mParticles; }
    bool IsWorkSoundPlaying() const { return mWorkSound != nullptr; }
    // The texture of the station's own picture, or null.
    std::shared_ptr<TTexture> GetTexture() const;
    int GetTextureWidth() const;
    int GetTextureHeight() const;
    // Anchors the station at the bottom centre of its picture.
    void AnchorAtBottomCentre();
    // Anchors sprite at the bottom centre of its texture (nothing without one).
    static void AnchorAtFoot(TSprite& sprite);
    // Plays the sound file of source's activity once, when it exists.
    static void PlaySound(const Core::Entity& source, const TString& file);
    // The station picture of this upgrade state into sprite (created in layer 0 when
    // missing).
    void LoadPicture(std::shared_ptr<TSprite>& sprite, const TString& part);
    // The glow of the station's picture from its host's cache; null before it has a host.
    std::shared_ptr<TTexture> MakeGlow() const;
    // Whether point hits the station's picture (alpha at least kHitAlpha).
    bool HitsPicture(const TVec2& point) const;
    // Moves sprite under parent (from wherever it hangs).
    static void AttachSprite(const std::shared_ptr<TSprite>& sprite, TSprite* parent);
    // The customer's sprite, or the station's when it has none.
    TSprite* GetCustomerSpriteOrOwn() const;

protected:
    void SetCustomerOffset(const TVec3& offset) { mCustomerOffset = offset; }
    // Forgets the customer whatever SetCustomer does.
    void ClearCustomer();
    // Plays animation of the overlay file (below the kind's folder); nothing without it.
    void PlayOverlay(const TString& animation, const TString& file);
    void ShowOverlay(bool show);
    // The looping work sound stops and "audio/sfx/core/<name>.ogg" plays once instead; it
    // is then the work sound the cycle's stop ends (nothing plays for a missing file).
    void PlayWorkSoundOnce(const TString& name);
    // The time on the clock of the station's activity; 0 outside one or without a clock.
    uint32_t GetClockTime() const;

private:
    void StartCycle(uint32_t ms, const TString& particles, const TString& sound);
    void StopCycle();
    void ReleasePeople();

    StationKind mKind;
    TString mVariant;
    WeakEntity mCustomer;
    TVec3 mWorkerSpot{0.0f, 0.0f, 0.0f};
    bool mPlaced = false;
    TVec3 mCustomerOffset{0.0f, 0.0f, 0.0f};
    WeakEntity mWorker;
    Core::StateMachine<Station> mStateMachine;
    WeakEntity mSupplyItem;
    bool mCustomerArrived = false;
    bool mWorkerArrived = false;
    Core::ProgressBar* mProgressBar = nullptr; // a child entity
    uint32_t mCycleStart = 0;
    uint32_t mCycleLength = 0;
    bool mCycleRunning = false;
    std::shared_ptr<TSprite> mHighlightSprite;
    std::shared_ptr<TAnimatedSprite> mOverlaySprite;
    std::shared_ptr<TSoundInstance> mWorkSound;
    std::unique_ptr<TLuaParticleSystem> mParticles;
    TString mPictureName;
};

} // namespace YOLT::Velmora
