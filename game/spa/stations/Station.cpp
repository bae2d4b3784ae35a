/*
 * Implements the spa station's behaviour: placement from its script table, the glow and click
 * handling, the timed work and set-up cycles, and loading pictures for each upgrade state. Update
 * and HandleMessage hand everything to the state machine. The states start a cycle with
 * StartWorking or StartSetup and call UpdateProgress on each tick; when the fraction passes 1 the
 * station sends CycleFinished to itself, and StopWorking or StopSetup ends the cycle. mWorkSound
 * is shared by the cycle start, PlayWorkSoundOnce, StopCycle and the destructor, and each of them
 * stops the previous instance before replacing or dropping it. The state hooks move the overlay
 * sprite between the station's sprite and the customer's sprite.
 */
#include "game/spa/stations/Station.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/math/TColor.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundInstance.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationPostWork.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace YOLT::Velmora {
namespace {

// The activity's sound of file; empty outside an activity or for a missing file.
std::shared_ptr<TSound> ActivitySound(const Core::EntityHost* host, const TString& file)
{
    // A null host, an empty name and a missing file all give null before the host is asked, so
    // callers only ever play files that exist.
    if (host == nullptr || file.Length() == 0 || !FileExists(file))
        return nullptr;
    return host->GetSound(file);
}

} // namespace

// The state machine is bound to this station at construction, and the particle system is owned for
// the station's whole life.
Station::Station(StationKind kind)
    : Identified(TSprite::Create(0)), mKind(kind), mStateMachine(*this),
      mParticles(std::make_unique<TLuaParticleSystem>())
{
    // AddChild takes ownership of the bar, and mProgressBar keeps only the raw pointer it returns,
    // which stays valid while the station holds the child.
    auto bar = std::make_unique<Core::ProgressBar>(kProgressBarBase,
                                                   Core::ProgressBar::FillDirection::BottomUp);
    bar->SetVisible(false);
    mProgressBar = static_cast<Core::ProgressBar*>(AddChild(std::move(bar)));
    // The highlight and overlay sprites start hidden under the station's sprite, so showing them
    // later is a visibility change. RefreshGraphics and PlayOverlay reattach them when pictures
    // change.
    mHighlightSprite = TSprite::Create(-1);
    mHighlightSprite->SetVisible(false);
    GetSprite()->AddChild(mHighlightSprite);
    mOverlaySprite = TAnimatedSprite::Create(1);
    mOverlaySprite->SetVisible(false);
    GetSprite()->AddChild(mOverlaySprite);
}

Station::~Station()
{
    // Without this, the instance of a looping work sound would keep playing after the station is
    // destroyed.
    if (mWorkSound)
        mWorkSound->Stop();
}

const char* Station::GetFolderName() const
{
    return GetStationKindInfo(mKind).folder;
}

// ---- Entity ----

void Station::Update()
{
    mStateMachine.Update();
}

bool Station::HandleMessage(const Core::Telegram& telegram)
{
    return mStateMachine.HandleMessage(telegram);
}

void Station::LoadFromTable(TLuaTable& table)
{
    Entity::LoadFromTable(table);
    mPlaced = false;
    // A missing "node" key reads as node 0.
    const int32_t node = LuaBinding::ToInteger<int32_t>(table.GetNumber("node", 0.0));
    SpaFloor* floor = SpaFloor::Of(*this);
    // The script name only feeds the log lines below, and it is "-" off a floor.
    const char* script = floor != nullptr ? GetHost()->GetScriptBase().CStr() : "-";
    // Off a floor, mWorkerSpot keeps its last value (the origin at first), and the displacement
    // still applies to it.
    if (floor != nullptr) {
        Core::GraphNavigation::NavGraph& graph = floor->GetNavigationGraph();
        if (!graph.HasNode(node)) {
            TraceLog(kNoNodeLog, script, GetName().CStr(), node, graph.GetNodeCount());
            return;
        }
        mWorkerSpot = graph.GetNode(node).position;
    }
    const double dispX = table.GetNumber("dispX", 0.0);
    const double dispY = table.GetNumber("dispY", 1.0);
    for (const auto& [key, value] : {std::pair("dispX", dispX), std::pair("dispY", dispY)}) {
        // The test is written as a negated <=, so NaN fails it as well. For example, dispY = 150
        // or NaN logs and returns with mPlaced still false.
        if (!(std::fabs(value) <= kMostDisplacement)) {
            TraceLog(kBadDisplacementLog, script, GetName().CStr(), key, value);
            return;
        }
    }
    // The size used is the texture the sprite holds now, or 0 without one. Example: node (400,
    // 300), dispX 0, dispY 1, picture 120x80 gives the position (400, 380, 0).
    SetPosition(TVec3(mWorkerSpot.x + static_cast<float>(dispX * GetTextureWidth()),
                      mWorkerSpot.y + static_cast<float>(dispY * GetTextureHeight()), 0.0f));
    mPlaced = true;
}

bool Station::SetUpgradeState(int32_t state)
{
    Entity::SetUpgradeState(state);
    // The variant is cleared before the refresh, so the new level loads its plain picture rather
    // than a variant name kept from the old level.
    mVariant = TString();
    RefreshGraphics();
    return true;
}

void Station::ClearCustomer()
{
    // This assigns the members directly instead of calling the virtual SetCustomer, so no override
    // runs.
    mCustomer = WeakEntity();
    mCustomerArrived = false;
}

void Station::Reset()
{
    ClearCustomer();
    mWorker = WeakEntity();
    mSupplyItem = WeakEntity();
    mWorkerArrived = false;
    mStateMachine.ChangeState(&StateStationIdle::Instance());
}

// ---- highlight and mouse ----

void Station::ShowHighlight()
{
    // The glow is rebuilt from the current picture, so a picture changed since RefreshGraphics
    // still gets a matching glow. Without a host, the old glow texture stays.
    if (std::shared_ptr<TTexture> glow = MakeGlow())
        mHighlightSprite->SetTexture(glow);
    mHighlightSprite->SetVisible(true);
}

void Station::HideHighlight()
{
    mHighlightSprite->SetVisible(false);
}

bool Station::IsHighlightShown() const
{
    return mHighlightSprite->IsVisible();
}

bool Station::CanHighlight() const
{
    // While something is dragged, the glow means this station would take the drop: it is idle, has
    // no customer, and its type equals the dragged entity's wanted kind. GetWantedStationKind
    // gives -1 for an entity that is not a customer.
    if (Core::DraggableEntity* dragged = Core::DraggableEntity::GetDragged()) {
        return mStateMachine.IsInState(StateStationIdle::Instance()) && GetCustomer() == nullptr &&
               GetWantedStationKind(*dragged) == GetStationType();
    }
    return CanCallWorker();
}

bool Station::OnMouseMove(const TVec2& point)
{
    // Opaque pixels under the pointer come first. If they miss, a dragged entity overlapping the
    // station also lights it, even with the pointer off the picture.
    if (HitsPicture(point) && CanHighlight()) {
        ShowHighlight();
        return true;
    }
    Core::DraggableEntity* dragged = Core::DraggableEntity::GetDragged();
    if (dragged != nullptr && CanHighlight() && dragged->Overlaps(*this)) {
        ShowHighlight();
        return true;
    }
    HideHighlight();
    return false;
}

bool Station::OnMouseDown(const TVec2& point)
{
    // Clicks on transparent pixels, clicks with a worker assigned, and clicks in post-work are
    // left for other handlers.
    if (GetWorker() != nullptr || !CanCallWorker() || !HitsPicture(point))
        return false;
    // The arrival flag is reset before the hook and before the heroine is sent to the click point,
    // so the new call starts with the worker not yet arrived.
    mWorkerArrived = false;
    OnClicked();
    CallHeroine(*this, point);
    PlaySound(*this, kClickSound);
    return true;
}

bool Station::HitsPicture(const TVec2& point) const
{
    // Pixels with alpha below kHitAlpha (128) count as outside, and the test uses the parent's
    // world matrix.
    return GetSprite()->HitTest(point, GetParentWorldMatrix(), kHitAlpha, 0);
}

// ---- traits ----

bool Station::IsAvailable() const
{
    return mStateMachine.IsInState(StateStationIdle::Instance()) && GetCustomer() == nullptr;
}

bool Station::CanCallWorker() const
{
    return GetWorker() == nullptr && !mStateMachine.IsInState(StateStationPostWork::Instance());
}

// ---- customer and worker ----

void Station::SetCustomer(Core::Entity* customer, bool arrived)
{
    mCustomer = WeakEntity(customer);
    mCustomerArrived = arrived;
}

void Station::SetWorker(Core::Entity* worker, bool arrived)
{
    mWorker = WeakEntity(worker);
    mWorkerArrived = arrived;
}

TVec3 Station::GetCustomerSpot() const
{
    const TVec3 position = GetPosition();
    // Example: a station at (400, 380, 0) with customer offset (-30, 10, 0) gives the spot (370,
    // 390, 0).
    return TVec3(position.x + mCustomerOffset.x, position.y + mCustomerOffset.y,
                 position.z + mCustomerOffset.z);
}

void Station::ReleasePeople()
{
    // The messages go out before the weak references are cleared, because SendToWorker and
    // SendToCustomer find their targets through them; clearing first would send nothing.
    SendToWorker(WorkerMessage::Released);
    SendToCustomer(CustomerMessage::ServiceDone);
    mWorker = WeakEntity();
    mCustomer = WeakEntity();
    mSupplyItem = WeakEntity();
}

void Station::OnRemoved(Core::BaseActivity& activity)
{
    // The cycle stops first, so the sound ends and the particle script is told to stop before the
    // system leaves the activity.
    StopCycle();
    activity.RemoveParticles(mParticles.get());
    ReleasePeople();
}

// ---- cycles ----

void Station::StartWorking(uint32_t ms)
{
    StartCycle(ms, kWorkingParticles, GetWorkSoundName());
}

void Station::StartSetup(uint32_t ms)
{
    StartCycle(ms, kSetupParticles, GetSetupSoundName());
}

void Station::StopWorking()
{
    StopCycle();
}

void Station::StopSetup()
{
    StopCycle();
}

void Station::StartCycle(uint32_t ms, const TString& particles, const TString& sound)
{
    // mCycleStart and mCycleLength are both in the units of the activity clock that GetClockTime
    // reads.
    mCycleStart = GetClockTime();
    mCycleLength = ms;
    mCycleRunning = true;
    mProgressBar->SetFraction(0.0f);
    TRect bounds;
    GetSprite()->GetBounds(bounds, DrawState(), 0);
    // The bar sits above the picture, at x equal to the bounds width divided by 2.4 and at y minus
    // the bar's texture height. Example: bounds 240 wide and a bar 16 high give (100, -16).
    const auto barHeight = mProgressBar->GetSprite()->GetTexture()
                               ? mProgressBar->GetSprite()->GetTexture()->GetHeight()
                               : 0;
    mProgressBar->SetPosition(TVec3(static_cast<float>(bounds.right - bounds.left) / 2.4f,
                                    -static_cast<float>(barHeight), 0.0f));
    mProgressBar->SetVisible(true);
    // A kind of station without an effect of its own for the cycle plays none, and that
    // is no fault to log.
    if (FileExists(TString(kStationsFolder) + GetFolderName() + "/" + particles))
        RunParticleScript(particles, GetWorkingOverlayOffset());
    else
        mParticles->Done();
    // At most one work sound instance is held at a time, and an empty sound name leaves the cycle
    // silent.
    if (mWorkSound)
        mWorkSound->Stop();
    mWorkSound.reset();
    if (sound.Length() != 0) {
        if (std::shared_ptr<TSound> loop =
                ActivitySound(GetHost(), TString(kSoundFolder) + sound + ".ogg"))
            mWorkSound = loop->Play(true);
    }
}

void Station::PlayWorkSoundOnce(const TString& name)
{
    if (mWorkSound)
        mWorkSound->Stop();
    mWorkSound.reset();
    // Even an empty name stops the running loop.
    if (name.Length() == 0)
        return;
    if (std::shared_ptr<TSound> once =
            ActivitySound(GetHost(), TString(kSoundFolder) + name + ".ogg"))
        mWorkSound = once->Play(false);
}

void Station::StopCycle()
{
    mCycleRunning = false;
    mProgressBar->SetVisible(false);
    if (mWorkSound)
        mWorkSound->Stop();
    mWorkSound.reset();
    // The effect is told to stop through its script's globals gActive and continueWave, and
    // nothing is sent when the system has no script.
    if (TScript* script = mParticles->GetScript()) {
        script->SetGlobalBool("gActive", false);
        script->DoLuaString("continueWave = false");
    }
}

uint32_t Station::GetClockTime() const
{
    Core::EntityHost* host = GetHost();
    const TClock* clock = host != nullptr ? host->GetClock() : nullptr;
    // Off an activity or without a clock, the time is 0.
    return clock != nullptr ? static_cast<uint32_t>(clock->GetTime()) : 0u;
}

float Station::GetCycleFraction() const
{
    if (mCycleLength == 0)
        return 2.0f; // a cycle of no length is over at once
    // Example: start 1000, length 4000, now 3000 gives 0.5; now 5500 gives 1.125, which finishes
    // the cycle.
    return static_cast<float>(GetClockTime() - mCycleStart) / static_cast<float>(mCycleLength);
}

void Station::UpdateProgress()
{
    const float fraction = GetCycleFraction();
    mProgressBar->SetFraction(fraction);
    // The test is strictly greater than 1, so a fraction of exactly 1.0 waits for a later update.
    if (fraction > 1.0f)
        Send(this, ToNumber(StationMessage::CycleFinished));
}

void Station::RunParticleScript(const TString& file, TVec3 offset)
{
    const TVec3 position = GetPosition();
    // The offset is measured in picture widths and heights from the station's position, and z is
    // fixed at 1.
    const TVec3 at(position.x + offset.x * static_cast<float>(GetTextureWidth()),
                   position.y + offset.y * static_cast<float>(GetTextureHeight()), 1.0f);
    Core::SpawnParticleSystem(mParticles.get(),
                              TString(kStationsFolder) + GetFolderName() + "/" + file, true, at);
}

// ---- state hooks ----

void Station::OnIdleEntered()
{
    // On entering Idle, the picture is reloaded for the current upgrade state and variant, and the
    // overlay returns under the station's sprite, hidden.
    RefreshGraphics();
    AttachSprite(mOverlaySprite, GetSprite().get());
    ShowOverlay(false);
}

void Station::OnWorkStarted()
{
    PlayOverlay(kWorkAnimation, kWorkingOverlay);
    // PlayOverlay has already attached the overlay under the station's sprite. It moves to the
    // customer's sprite only when a customer with a sprite is present.
    if (GetCustomer() != nullptr && GetCustomer()->GetSprite())
        AttachSprite(mOverlaySprite, GetCustomer()->GetSprite().get());
}

void Station::OnPostWorkEntered()
{
    ShowOverlay(false);
    // Leaving work, the overlay is hidden and paused, then brought back under the station's
    // sprite.
    mOverlaySprite->Pause(true, -1);
    AttachSprite(mOverlaySprite, GetSprite().get());
}

void Station::OnWaitingSetupEnter()
{
    RefreshGraphics();
}

void Station::OnSetupStarted()
{
    PlayOverlay(kSetupAnimation, kSetupOverlay);
}

void Station::ShowOverlay(bool show)
{
    mOverlaySprite->SetVisible(show);
}

void Station::PlayOverlay(const TString& animation, const TString& file)
{
    // Many stations have no overlay of one kind or the other: they play none, and the
    // log is not told about it at every cycle.
    const TString name = TString(kStationsFolder) + GetFolderName() + "/" + file;
    // Either an .xml or an .anm description makes the overlay playable.
    if (!FileExists(name + ".xml") && !FileExists(name + ".anm"))
        return;
    std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get(name);
    if (!texture)
        return;
    // The overlay is detached and reset by Die before it gets the new texture, the activity clock
    // and its offset in picture sizes. It is then reattached under the station's own sprite.
    if (TSprite* parent = mOverlaySprite->GetParent())
        parent->RemoveChild(mOverlaySprite.get());
    mOverlaySprite->Die();
    mOverlaySprite->SetTexture(texture);
    Core::EntityHost* host = GetHost();
    mOverlaySprite->SetClock(host != nullptr ? host->GetClock() : nullptr);
    const TVec3 offset = GetWorkingOverlayOffset();
    mOverlaySprite->SetPosition(TVec2(offset.x * static_cast<float>(GetTextureWidth()),
                                      offset.y * static_cast<float>(GetTextureHeight())));
    GetSprite()->AddChild(mOverlaySprite);
    ShowOverlay(true);
    mOverlaySprite->Play(animation);
}

// ---- pictures ----

TString Station::GetWorkSoundName() const
{
    return GetStationKindInfo(mKind).workSound;
}

TString Station::GetPictureName(const TString& part) const
{
    const int32_t state = GetUpgradeState();
    // States -1, 0, 1, 2 and 3 give the texts "0", "1", "1", "2" and "3".
    const int32_t levelText = state == -1 ? 0 : state == 0 ? 1 : state;
    TString name =
        TString(kStationsFolder) + GetFolderName() + "/" + TString::Printf("%i", levelText);
    // A part takes precedence over the variant. Example: part "door", state 2 and animation state
    // "open" give "common/stations/<folder>/2_door_open".
    if (part.Length() != 0)
        name += TString("_") + part + "_" + GetAnimationState();
    else if (mVariant.Length() != 0)
        name += TString("_") + mVariant;
    return name;
}

void Station::LoadPicture(std::shared_ptr<TSprite>& sprite, const TString& part)
{
    if (!sprite)
        sprite = TSprite::Create(0);
    const TString name = GetPictureName(part);
    // Only the station's own picture updates the name GetLoadedPictureName reports.
    if (part.Length() == 0)
        mPictureName = name;
    sprite->SetTexture(TTexture::Get(name));
}

void Station::RefreshGraphics()
{
    std::shared_ptr<TSprite> own = GetSprite();
    // LoadPicture receives the station's own sprite pointer, so the texture lands on that sprite.
    LoadPicture(own, TString());
    if (std::shared_ptr<TTexture> glow = MakeGlow()) {
        mHighlightSprite->SetTexture(glow);
        // A negative width is clamped to 0 before halving. Example: a 132x92 glow gets the origin
        // (66, 84).
        const auto width = static_cast<unsigned>(std::max(glow->GetWidth(), 0));
        DrawState& state = mHighlightSprite->GetDrawState();
        state.origin = TVec2(static_cast<float>(width / 2),
                             static_cast<float>(glow->GetHeight() - kHighlightLift));
        state.flags |= DrawState::kUseOrigin;
        AttachSprite(mHighlightSprite, own.get());
    }
    // The highlight is always left hidden here; only ShowHighlight reveals it.
    mHighlightSprite->SetVisible(false);
}

std::shared_ptr<TTexture> Station::MakeGlow() const
{
    Core::EntityHost* host = GetHost();
    std::shared_ptr<TTexture> texture = GetTexture();
    if (host == nullptr || !texture)
        return nullptr;
    // The glow is white and uses the class's radius, strength and pass count.
    return host->GetGlowTexture(texture, kGlowRadius, TColor(1.0f, 1.0f, 1.0f, 1.0f), kGlowStrength,
                                kGlowPasses);
}

std::shared_ptr<TTexture> Station::GetTexture() const
{
    return GetSprite()->GetTexture();
}

int Station::GetTextureWidth() const
{
    std::shared_ptr<TTexture> texture = GetTexture();
    return texture ? texture->GetWidth() : 0;
}

int Station::GetTextureHeight() const
{
    std::shared_ptr<TTexture> texture = GetTexture();
    return texture ? texture->GetHeight() : 0;
}

void Station::AnchorAtBottomCentre()
{
    AnchorAtFoot(*GetSprite());
}

void Station::AnchorAtFoot(TSprite& sprite)
{
    std::shared_ptr<TTexture> texture = sprite.GetTexture();
    if (!texture)
        return;
    // Example: a 120x80 texture gets the origin (60, 80), its bottom centre.
    const auto width = static_cast<unsigned>(std::max(texture->GetWidth(), 0));
    DrawState& state = sprite.GetDrawState();
    state.origin = TVec2(static_cast<float>(width / 2), static_cast<float>(texture->GetHeight()));
    state.flags |= DrawState::kUseOrigin;
}

void Station::PlaySound(const Core::Entity& source, const TString& file)
{
    if (std::shared_ptr<TSound> sound = ActivitySound(source.GetHost(), file))
        sound->Play(false);
}

void Station::AttachSprite(const std::shared_ptr<TSprite>& sprite, TSprite* parent)
{
    // Nothing happens when either pointer is null or the sprite already hangs under parent.
    if (!sprite || parent == nullptr || sprite->GetParent() == parent)
        return;
    if (TSprite* old = sprite->GetParent())
        old->RemoveChild(sprite.get());
    parent->AddChild(sprite);
}

TSprite* Station::GetCustomerSpriteOrOwn() const
{
    Core::Entity* customer = GetCustomer();
    if (customer != nullptr && customer->GetSprite())
        return customer->GetSprite().get();
    return GetSprite().get();
}

// ---- telegrams ----

Core::Entity* Station::SenderOf(const Core::Telegram& telegram)
{
    // KindCast gives null for a sender that is not an entity.
    return Core::KindCast<Core::Entity>(telegram.sender);
}

void Station::SendToCustomer(CustomerMessage message)
{
    // With no customer, Send gets a null target.
    Send(GetCustomer(), ToNumber(message));
}

void Station::SendToWorker(WorkerMessage message)
{
    Send(GetWorker(), ToNumber(message));
}

} // namespace YOLT::Velmora
