#pragma once

// The base of the spa's staff (the heroine and the helpers): a walker that the stations
// call by telegram (WorkerMessages.h). She keeps the stations that called her in a
// DestinationQueue, in the order of the calls, walks the level's navigation graph to the
// first one, reports her arrival to it (StationMessage::WorkerArrived) and then does
// what the station answers: work (2, until 4), wait (7, until 2 or 6) or leave (5). After
// work she walks on to the next queued station, or stands idle. Leaving a station she
// stood at tells it StationMessage::WorkerGone.
//
// States (shared, data-free): WorkerIdle, WorkerWaitingToWork, WorkerWalking and
// WorkerWorking. Each state answers the telegrams listed in its header; any other
// number is answered false.
//
// Sprites: the entity's own sprite (a 1 x 1 picture) holds the shadow (layer -1), the
// body (layer 0, an animated sprite with "Static", "Side", "Front", "Back", "Working",
// "Idle", "Idle1", "Idle2") and, on the body at (-1, -25), the overlay (layer 1, the
// idle overlays "Idle1", "Idle2"). Subclasses give the body and overlay their pictures.
//
// Time is the clock of the window on top of the modal stack; random draws come from the
// game object's generator (0 without one). Telegrams go through the current level's
// dispatcher with delay 0 (straight to the receiver without a level). The worker's
// class name is MovableEntity's; IsKindOf also accepts Worker::TypeId. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/StateMachine.h"
#include "game/core/entity/MovableEntity.h"
#include "game/spa/navigation/DestinationQueue.h"
#include "game/spa/stations/WeakEntity.h"

#include <cstdint>
#include <memory>

class TAnimatedSprite;
class TAnimatedTexture;
class TSprite;

namespace YOLT::Velmora {

class SpaFloor;

class Station;
enum class StationMessage : int32_t;
enum class WorkerMessage : int32_t;

class Worker : public Core::MovableEntity
{
public:
    enum class Facing : int32_t
    {
        None = -1,
        Right = 0,
        Left = 1,
        Front = 2,
        Back = 3,
    };

    static constexpr const char* kShadowImage = "common/characters/overlays/shadow.png";
    static constexpr uint32_t kIdleDelayMs = 13000; // plus 0 to 5 whole seconds
    static constexpr int kIdleDelaySteps = 6;
    static constexpr uint32_t kIdleDelayStepMs = 1000;
    // The body's frame that shows her working at a counter (register, food table).
    static constexpr int kCounterFrame = 13;

    // floor: the day she works in (null: none), her host until the day places her; her
    // walks follow its graph.
    explicit Worker(SpaFloor* floor);
    ~Worker() override;

    static const char* TypeId() { return "Worker"; }
    bool IsKindOf(Core::ClassId id) const override
    {
        return id == &Worker::TypeId || MovableEntity::IsKindOf(id);
    }

    // ---- Entity and MovableEntity ----
    // The current state's Execute.
    void Update() override;
    // The current state's answer; false without one.
    bool HandleMessage(const Core::Telegram& telegram) override;
    // The entity's keys, then "restNode" (a node of the level's navigation graph, default
    // 0): the rest place is that node's position, she stands there, her depth is its y.
    // A node the graph lacks (or no level) is refused with a log line; she stays where
    // she is.
    void LoadFromTable(TLuaTable& table) override;
    bool OnRightMouseDown(const TVec2& point) override;
    // Telegram DestinationReached to herself, extra the id.
    void OnDestinationReached(Core::GameValue destination) override;
    // Telegram NextPathPoint to herself, extra the point.
    void OnNextWaypoint(const TVec3& next) override;
    // Telegram PathStarted to herself, extra the first destination's id.
    void OnPathStarted() override;

    // ---- her own operations ----
    // On: "Working" (at the jacuzzi "Static"; at the cash register and the food table the
    // body's animation stops on kCounterFrame and nothing else changes). Off: "Static".
    // The overlay hides except at the counter.
    virtual void SetWorkingAnimation(bool on);
    const TVec3& GetRestPosition() const { return mRestPosition; }
    // Drops every destination, goes idle, shows "Static", faces nowhere, leaves her
    // station (without telling it) and hides what she carries.
    virtual void Stop();
    // Drops every destination; when walking, stops as Stop does (what she carries stays).
    virtual void CancelWalking();
    // Changes to WorkerIdle.
    virtual void GoIdle();
    // Walks to the first queued destination, or goes idle when none is queued.
    void WalkOnOrIdle();
    // Queues target (a station; its id) at position unless it is queued already.
    virtual void AddDestination(Core::Entity* target, const TVec3& position);
    // Drops every destination and walks to her rest place.
    virtual void GoToRestPlace();
    // Plays "Idle1" or "Idle2" on the body and the overlay once the idle time came.
    virtual void PlayRandomIdle();

    // ---- for the states and the level ----
    DestinationQueue& GetDestinationQueue() { return mQueue; }
    const DestinationQueue& GetDestinationQueue() const { return mQueue; }
    // The station she is at or working for; null once it is gone.
    Station* GetStation() const;
    void SetStation(Station* station);
    Core::StateMachine<Worker>& GetStateMachine() { return mMachine; }
    const Core::StateMachine<Worker>& GetStateMachine() const { return mMachine; }
    // The id of the first destination when her last walk began.
    const Core::GameValue& GetTargetId() const { return mTargetId; }
    void SetTargetId(const Core::GameValue& id) { mTargetId = id; }
    Facing GetFacing() const { return mFacing; }

    // No point: faces nowhere and shows "Static". Else faces right or left ("Side", the
    // own sprite mirrored for right) when the point lies more to the side than up or
    // down, else front or back ("Front", "Back"); the animation starts only when the
    // facing changes. The overlay hides.
    void FaceTowards(const TVec3* point);
    // One walking frame: moves by velocity x heading x dt (dt 0 after a gap above one
    // second), her depth follows her y, then the queue steps. Without path points the
    // first destination is reached instead and she does not move.
    void StepAlongPath();
    // The next idle animation 13 to 18 whole seconds from now.
    void ScheduleIdleAnimation();
    uint32_t GetNextIdleTime() const { return mNextIdleTime; }
    // Body "Static", overlay hidden.
    void ShowStatic();

    // Telegram number (delay 0, sender herself) to a station; nothing for null.
    void TellStation(Core::Entity* station, StationMessage message, Core::GameValue extra = {});
    // Telegram number to herself (delay 0).
    void TellSelf(WorkerMessage message, Core::GameValue extra = {});
    // Queues the station that sent a Called telegram at its worker spot (AddDestination);
    // false (with a log line) when the sender is no station.
    bool QueueCaller(const Core::Telegram& telegram);

    // ---- sprites ----
    TAnimatedSprite& GetBody() const { return *mBody; }
    TAnimatedSprite& GetOverlay() const { return *mOverlay; }
    const std::shared_ptr<TSprite>& GetShadow() const { return mShadow; }
    const std::shared_ptr<TSprite>& GetCarried() const { return mCarried; }
    // Plays name on the body (remembered for GetBodyAnimation).
    void PlayBody(const TString& name);
    const TString& GetBodyAnimation() const { return mBodyAnimation; }
    // Shows the overlay and plays name on it.
    void PlayOverlay(const TString& name);
    const TString& GetOverlayAnimation() const { return mOverlayAnimation; }
    void HideOverlay();

    // The animation name, from the current activity's assets, else loaded; null (with a
    // log line from the loader) when there is none.
    std::shared_ptr<TAnimatedTexture> LoadAnimation(const TString& name) const;
    // Her activity's uniform draw in [0, 1); 0 without a host.
    double DrawRandom() const;

protected:
    // The body's and overlay's animations run on the activity's clock (else the top
    // modal window's).
    void UseActivityClock();
    // The helpers' common set-up: the body takes the animation, runs on the activity's
    // clock and plays "Idle"; an empty carried sprite (layer 1) sits at (10, -h) on the
    // own sprite. Answers h, the height of the body's current frame (0 without one).
    int SetUpHelperBody(const TString& animation);

private:
    void StopInPlace();

    std::shared_ptr<TSprite> mShadow;
    uint32_t mNextIdleTime = 0;
    Core::StateMachine<Worker> mMachine;
    DestinationQueue mQueue;
    Facing mFacing = Facing::None;
    std::shared_ptr<TSprite> mCarried;
    std::shared_ptr<TAnimatedSprite> mBody;
    std::shared_ptr<TAnimatedSprite> mOverlay;
    WeakEntity mStation; // a Station
    Core::GameValue mTargetId;
    TVec3 mRestPosition;
    TString mBodyAnimation;
    TString mOverlayAnimation;
};

} // namespace YOLT::Velmora
