/*
 * Implements the common activity: three entity layers updated and drawn each frame, a removal
 * queue, particle lists, and a countdown on the clock of the modal window that was on top when the
 * activity was built. Start shows the background, runs the activity's scripts, sorts the main
 * layer by depth and applies the screen fit. Update then detaches removed entities, updates the
 * layers and particles, runs the countdown, optionally settles depth by one pass, and delivers due
 * telegrams. Removed entities are detached at the next Update and deleted in
 * DeleteRemovedEntities, which the destructor calls. Randomness and the user record come from the
 * game object, with private fallbacks when no game exists.
 */
#include "game/core/activity/BaseActivity.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundManager.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/activity/SandClock.h"
#include "game/core/data/GameUserData.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/display/WidescreenPanels.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/ScriptArguments.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"

#include <algorithm>

namespace YOLT::Core {

namespace {

// The name of the image child of the window manager's root window that shows the activity's
// background.
constexpr const char* kBackgroundWindow = "yoltBackground";
// The design resolution used for the clip rectangles in Draw; the screen fit scales and offsets
// only its width.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Shows texture in the game window's background image; false without that window.
bool SetBackgroundBitmap(const std::shared_ptr<TTexture>& texture)
{
    TWindowManager* windows = GetWindowManager();
    // A null texture returns false without touching the image, so the picture shown before stays.
    if (texture == nullptr || windows == nullptr || windows->GetRootWindow() == nullptr)
        return false;
    TImage* image = windows->GetRootWindow()->FindChild<TImage>(kBackgroundWindow);
    if (image == nullptr)
        return false;
    image->SetImage(texture, 1.0f);
    return true;
}

// The animated sprites of sprite's tree drop their scripts.
void StopSpriteAnimations(const std::shared_ptr<TSprite>& sprite)
{
    if (sprite == nullptr)
        return;
    // Die is called on each animated sprite found, and the walk goes on into its children as well.
    if (const std::shared_ptr<TAnimatedSprite> animated = SpriteCast<TAnimatedSprite>(sprite))
        animated->Die();
    for (const std::shared_ptr<TSprite>& child : sprite->GetChildren())
        StopSpriteAnimations(child);
}

// The same for the sprites of entity's tree.
void StopAnimations(const Entity& entity)
{
    StopSpriteAnimations(entity.GetSprite());
    for (size_t i = 0; i < entity.GetChildCount(); ++i)
        StopAnimations(*entity.GetChild(i));
}

} // namespace

BaseActivity::BaseActivity()
    : mClockWindow(GetTopModalWindow()), mBackgroundLayer(TSprite::Create(0)),
      mMainLayer(TSprite::Create(0)), mTopLayer(TSprite::Create(0))
{
    // Each layer reports this activity as its host, so entities placed in them can reach it.
    for (Entity* layer : {&mBackgroundLayer, &mMainLayer, &mTopLayer})
        layer->SetHost(this);
    // The dispatcher gets the clock here and again at every Update, because the host window may
    // close and GetClock then answers null.
    mDispatcher.SetClock(GetClock());
    // The Lua SetClock is tied to mLifeline, which ends with this object.
    ScriptPublisher(WindowScript::GetState(), *this, mLifeline)
        .Add<&BaseActivity::SetClockFromScript>("SetClock");
}

BaseActivity::~BaseActivity()
{
    // Queued entities are detached and deleted here, while mMainLayer and the entities' other
    // parents still exist.
    mWidescreenPanels.reset();
    DetachRemovedEntities();
    DeleteRemovedEntities();
    ClearParticleSystems();
    // mSandClock only points into the top layer, which deletes the clock itself.
    mSandClock = nullptr;
}

TModalWindow* BaseActivity::GetHostWindow() const
{
    return mClockWindow.GetAs<TModalWindow>();
}

bool BaseActivity::IsUnderADialog() const
{
    TModalWindow* host = GetHostWindow();
    // False when the host window is gone, even if some other modal is on top.
    return host != nullptr && GetTopModalWindow() != host;
}

TClock* BaseActivity::GetClock() const
{
    TModalWindow* modal = GetHostWindow();
    // Null once the host window is gone; every caller in this file treats that as having no clock.
    return modal != nullptr ? &modal->GetClock() : nullptr;
}

TString BaseActivity::GetPropertiesName() const
{
    // Example: with the script base "day" this gives kPropertiesScript followed by " (day)".
    return TString(ActivityManager::kPropertiesScript) + " (" + mScriptBase + ")";
}

void BaseActivity::SetScript(const TString& scriptBase, int32_t subLevel)
{
    mScriptBase = scriptBase;
    mSubLevel = subLevel;
}

bool BaseActivity::Start()
{
    // mBackgroundImage is kDefaultBackground unless SetBackgroundImage changed it.
    SetBackgroundBitmap(TTexture::Get(mBackgroundImage));
    RunScripts();
    ApplyScreenTransform();
    // Start always reports success; a missing or failing script is only logged.
    return true;
}

void BaseActivity::RunScripts()
{
    TScript* script = WindowScript::Get();
    // Without a valid window script nothing runs, and the main layer is not sorted either.
    if (script == nullptr || !script->IsValid())
        return;
    // Example: base "day" with mSubLevel 1 runs "day.lua", then "day2.lua"; an empty base runs
    // neither.
    if (mScriptBase.Length() != 0) {
        // A script that is missing or fails plays an empty activity: it is said.
        for (const TString& file :
             {mScriptBase + ".lua", mScriptBase + TString::Printf("%i.lua", mSubLevel + 1)})
            RunActivityScript(*script, file);
    }
    // The sort comes after both scripts, so entities they added in any order end up ascending by
    // depth.
    SortMainLayerByDepth();
}

void BaseActivity::Update()
{
    // The clock is fetched every frame because the host window may have closed since the previous
    // one.
    mDispatcher.SetClock(GetClock());
    // Entities removed during the previous frame were still drawn in it; they leave the main layer
    // now, before the tree updates, so they are not updated again.
    DetachRemovedEntities();
    mMainLayer.UpdateTree();
    mTopLayer.UpdateTree();
    // Particles advance by the fixed kParticleStepMs per Update, not by the time that actually
    // passed.
    UpdateParticles(mForegroundParticles);
    UpdateParticles(mBackgroundParticles);
    if (!mClockPaused)
        RunCountdown();
    if (mSettlesDepthEachUpdate)
        SortMainLayerStep();
    // Telegrams are delivered last, after the layers, the countdown and any depth pass.
    mDispatcher.DispatchDelayedMessages();
}

void BaseActivity::RunCountdown()
{
    const TClock* clock = GetClock();
    if (clock == nullptr)
        return;
    // The unsigned subtraction still gives the right difference after the clock value wraps past
    // 2^32 ms. Example: mDuration 60, mStartTime 5000 and time 17500 give elapsed 12500 and 60 -
    // 12 = 48; part seconds are dropped.
    const uint32_t elapsed = static_cast<uint32_t>(clock->GetTime()) - mStartTime;
    mRemaining = mDuration - static_cast<int32_t>(elapsed / 1000u);
    // Only a sand clock clamps the value at 0. Stop is called again on every Update once time is
    // up, and without a clock the value keeps falling below 0.
    if (mRemaining < 1 && mSandClock != nullptr) {
        mRemaining = 0;
        mSandClock->Stop();
    }
    mLastRemaining = mRemaining;
}

void BaseActivity::RestartClock()
{
    TClock* clock = GetClock();
    if (clock != nullptr) {
        // The host clock is started before its time is read. Without a clock only mRemaining
        // resets, and mStartTime keeps its old value.
        clock->Start();
        mStartTime = static_cast<uint32_t>(clock->GetTime());
    }
    mRemaining = mDuration;
}

void BaseActivity::MarkStartTime()
{
    // Unlike RestartClock, this changes neither the clock's state nor mRemaining.
    if (const TClock* clock = GetClock())
        mStartTime = static_cast<uint32_t>(clock->GetTime());
}

void BaseActivity::End()
{
    // The drag is dropped first, so no entity of this activity stays held by the pointer after it
    // ends.
    DraggableEntity::ClearDragged();
    if (TSoundManager* sounds = TSoundManager::Get())
        sounds->StopGroup(-1);
}

void BaseActivity::ReadProperties(TLuaTable& /*activityTable*/, TLuaTable* subLevelTable,
                                  int32_t /*subLevel*/)
{
    // Without a sub-level table both stories keep their previous values.
    if (subLevelTable == nullptr)
        return;
    mEntryStory = subLevelTable->GetString("entryStory");
    mPurchaseStory = subLevelTable->GetString("purchaseStory");
}

// ---- drawing ----

void BaseActivity::Draw()
{
    TRenderer* renderer = TRenderer::Get();
    // The background, the side panels and the back particles are clipped to the full design area.
    if (renderer != nullptr)
        renderer->SetClipRect(TRect(0, 0, kScreenWidth, kScreenHeight));
    DrawBackground();
    if (mWidescreenPanels != nullptr)
        mWidescreenPanels->Draw();
    DrawParticles(mBackgroundParticles);
    const ScreenTransform& fit = ScreenTransform::Instance();
    if (renderer != nullptr) {
        // Example: scale 1.25 and offset 80 give a clip from x 80 to 800 * 1.25 + 80 = 1080; the
        // main and top layers and the front particles draw inside it.
        const int right = static_cast<int>(kScreenWidth * fit.GetScale() + fit.GetOffset());
        renderer->SetClipRect(TRect(fit.GetOffset(), 0, right, kScreenHeight));
    }
    DrawMainLayer();
    mTopLayer.Draw(DrawState());
    DrawParticles(mForegroundParticles);
}

void BaseActivity::DrawBackground()
{
    mBackgroundLayer.Draw(DrawState());
}

void BaseActivity::DrawMainLayer()
{
    // The dragged sprite is hidden while the layer draws, then drawn with its parent's world
    // matrix, so it appears above every other main-layer entity whatever its depth.
    DraggableEntity* dragged = DraggableEntity::GetDragged();
    std::shared_ptr<TSprite> draggedSprite = dragged != nullptr ? dragged->GetSprite() : nullptr;
    if (draggedSprite != nullptr)
        draggedSprite->SetVisible(false);
    mMainLayer.Draw(DrawState());
    if (draggedSprite != nullptr) {
        draggedSprite->SetVisible(true);
        dragged->Draw(dragged->GetParentWorldMatrix());
    }
}

void BaseActivity::ApplyScreenTransform()
{
    const ScreenTransform& fit = ScreenTransform::Instance();
    // Only cells (0,0) and (2,0) change: the fit's scale and offset act on x alone, the same
    // mapping DrawParticles applies by hand.
    mActivityTransform = DrawState();
    mActivityTransform.matrix.At(0, 0) = fit.GetScale();
    mActivityTransform.matrix.At(2, 0) = static_cast<float>(fit.GetOffset());
    for (Entity* layer : {&mBackgroundLayer, &mMainLayer, &mTopLayer})
        layer->GetSprite()->GetDrawState() = mActivityTransform;
    TSprite& background = *mBackgroundLayer.GetSprite();
    background.SetFlags(background.GetFlags() | DrawState::kUseOrigin);
    background.SetOrigin(TVec2(0.0f, 0.0f));
    // At scale 1 no panels are needed and any earlier ones are dropped; otherwise new panels are
    // built for the current fit, so OnDisplayChanged rebuilds them.
    if (fit.GetScale() == 1.0f)
        mWidescreenPanels.reset();
    else
        mWidescreenPanels = std::make_unique<WidescreenPanels>(fit);
}

// ---- input ----

bool BaseActivity::OnMouseDown(const TPoint& point)
{
    // Mouse input goes only to the main layer; the background and top layers receive none.
    return mMainLayer.DispatchMouseDown(
        TVec2(static_cast<float>(point.x), static_cast<float>(point.y)));
}

bool BaseActivity::OnRightMouseDown(const TPoint& point)
{
    return mMainLayer.DispatchRightMouseDown(
        TVec2(static_cast<float>(point.x), static_cast<float>(point.y)));
}

bool BaseActivity::OnMouseUp(const TPoint& point)
{
    return mMainLayer.DispatchMouseUp(
        TVec2(static_cast<float>(point.x), static_cast<float>(point.y)));
}

bool BaseActivity::OnMouseMove(const TPoint& point)
{
    return mMainLayer.DispatchMouseMove(
        TVec2(static_cast<float>(point.x), static_cast<float>(point.y)));
}

bool BaseActivity::OnKeyDown(int key, int /*flags*/)
{
    // Only the low byte of key is compared with kPauseKey, so 27 and 283 both open the pause
    // window.
    if (static_cast<int8_t>(key) != kPauseKey)
        return false;
    RunDoModal(kPauseWindow);
    return true;
}

// ---- entities ----

void BaseActivity::AddEntity(std::unique_ptr<Entity> entity)
{
    // A null entity is ignored. The pointer is taken before the move because entity is empty
    // afterwards.
    Entity* added = entity.get();
    if (added == nullptr)
        return;
    mMainLayer.AddChild(std::move(entity));
    // AddChild appends the entity; InsertEntityByDepth then moves it to its place by depth.
    InsertEntityByDepth(added);
}

void BaseActivity::InsertEntityByDepth(Entity* entity)
{
    // The main layer itself is never moved into itself.
    if (entity == nullptr || entity == &mMainLayer)
        return;
    Entity* parent = entity->GetParent();
    if (parent == nullptr)
        return; // only entities the tree owns can be moved; AddEntity gives new ones
    std::unique_ptr<Entity> owned = parent->RemoveChild(entity);
    const int32_t depth = owned->GetZOrder();
    // Children deeper than depth are lifted off from the end, the entity is appended, and they go
    // back in their old order. Example: depths 1,3,5,7 and a new 5 lift the 7, append the 5 after
    // the old 5, then restore the 7: 1,3,5,5,7.
    std::vector<std::unique_ptr<Entity>> after;
    while (mMainLayer.GetChildCount() > 0) {
        Entity* last = mMainLayer.GetChild(mMainLayer.GetChildCount() - 1);
        if (last->GetZOrder() <= depth)
            break;
        after.push_back(mMainLayer.RemoveChild(last));
    }
    mMainLayer.AddChild(std::move(owned));
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        mMainLayer.AddChild(std::move(*it));
}

Entity* BaseActivity::AddToTopLayer(std::unique_ptr<Entity> entity)
{
    return mTopLayer.AddChild(std::move(entity));
}

Entity* BaseActivity::AddHudDock(const TString& image, float x, float y)
{
    auto dock = std::make_unique<Entity>(TSprite::Create(0));
    dock->GetSprite()->SetTexture(TTexture::Get(image));
    dock->SetAnchor(TVec2(0.0f, 0.0f));
    dock->SetPosition(TVec3(x, y, 0.0f));
    return AddToTopLayer(std::move(dock));
}

void BaseActivity::AddHudDockFromScript(lua_State* L, const TString& image)
{
    const ScriptArguments arguments(L, "SetHudDock", mScriptBase);
    // Each coordinate falls back on its own to the previous dock's place, so a bad x alone keeps
    // only x; the place used becomes the fallback for the next call.
    mHudDockPlace = TVec2(arguments.Float(1, mHudDockPlace.x, kPlaceRange),
                          arguments.Float(2, mHudDockPlace.y, kPlaceRange));
    AddHudDock(image, mHudDockPlace.x, mHudDockPlace.y);
}

bool BaseActivity::IsQueuedForRemoval(const Entity* entity) const
{
    // A linear search; RemoveEntity checks it before pushing, so each entity is queued at most
    // once.
    return std::find(mRemovalQueue.begin(), mRemovalQueue.end(), entity) != mRemovalQueue.end();
}

void BaseActivity::RemoveEntity(Entity* entity)
{
    if (entity == nullptr || IsQueuedForRemoval(entity))
        return;
    // OnEntityRemoved runs while the entity is still in its tree; then its telegrams are discarded
    // from the dispatcher.
    OnEntityRemoved(entity);
    mRemovalQueue.push_back(entity);
    mDispatcher.DiscardMessagesFor(entity);
}

void BaseActivity::DetachRemovedEntities()
{
    for (Entity* entity : mRemovalQueue) {
        // The queue is not cleared here, so each Update checks every queued entity again; only
        // those whose parent is still the main layer are taken off.
        if (entity->GetParent() == &mMainLayer) {
            mDetached.push_back(mMainLayer.RemoveChild(entity));
            // Stopping the animations as the entity leaves releases the script state each animated
            // sprite holds.
            StopAnimations(*mDetached.back());
        }
    }
}

void BaseActivity::DeleteRemovedEntities()
{
    for (Entity* entity : mRemovalQueue) {
        // One still held by another entity leaves its tree before it is deleted.
        if (Entity* parent = entity->GetParent())
            mDetached.push_back(parent->RemoveChild(entity));
    }
    // Clearing mDetached deletes every entity detached here or in earlier Updates; the queue's raw
    // pointers are emptied with it.
    mRemovalQueue.clear();
    mDetached.clear();
}

void BaseActivity::SortMainLayerByDepth()
{
    // Ascending by depth, and stable: children of equal depth keep their order (the one
    // InsertEntityByDepth gave them, each after its equals). For distinct depths this is
    // the order an exchange sort of strictly smaller depths gives; such a sort may swap
    // two equal depths, this one never does.
    mMainLayer.StableSortChildren(
        [](const Entity& a, const Entity& b) { return a.GetZOrder() < b.GetZOrder(); });
}

void BaseActivity::SortMainLayerStep()
{
    // One pass of an exchange sort, in place: each child's depth is asked once.
    const size_t count = mMainLayer.GetChildCount();
    if (count < 2)
        return;
    // carried holds the depth of the child now at i, which after a swap has moved to i+1. Example:
    // depths 3,1,2 become 1,2,3 in one pass, while 2,3,1 become only 2,1,3 and need another
    // Update.
    int32_t carried = mMainLayer.GetChild(0)->GetZOrder();
    for (size_t i = 0; i + 1 < count; ++i) {
        const int32_t next = mMainLayer.GetChild(i + 1)->GetZOrder();
        if (next < carried)
            mMainLayer.SwapChildren(i, i + 1);
        else
            carried = next;
    }
}

// ---- particles ----

void BaseActivity::AddParticles(ParticleList& list, TLuaParticleSystem* system, TVec3 position)
{
    if (system == nullptr)
        return;
    // z is set to 1 for every entry, whatever the caller passed.
    position.z = 1.0f;
    for (auto& entry : list) {
        // A system already listed only gets its new position, so each system appears at most once
        // per list.
        if (entry.first == system) {
            entry.second = position;
            return;
        }
    }
    list.emplace_back(system, position);
}

void BaseActivity::AddForegroundParticles(TLuaParticleSystem* system, TVec3 position)
{
    AddParticles(mForegroundParticles, system, position);
}

void BaseActivity::AddBackgroundParticles(TLuaParticleSystem* system, TVec3 position)
{
    AddParticles(mBackgroundParticles, system, position);
}

void BaseActivity::ClearParticleSystems()
{
    mForegroundParticles.clear();
    mBackgroundParticles.clear();
}

void BaseActivity::RemoveParticles(const TLuaParticleSystem* system)
{
    for (ParticleList* list : {&mForegroundParticles, &mBackgroundParticles})
        std::erase_if(*list, [system](const auto& entry) { return entry.first == system; });
}

void BaseActivity::UpdateParticles(ParticleList& list)
{
    for (auto& [system, position] : list) {
        // Finished systems stay in the list; they are skipped here and in DrawParticles until they
        // are removed.
        if (!system->IsDone())
            system->Update(kParticleStepMs);
    }
}

void BaseActivity::DrawParticles(ParticleList& list)
{
    const ScreenTransform& fit = ScreenTransform::Instance();
    for (auto& [system, position] : list) {
        if (system->IsDone())
            continue;
        TVec3 at = position;
        // Only x is mapped by the screen fit; y and z reach Draw as they were stored.
        at.x = at.x * fit.GetScale() + static_cast<float>(fit.GetOffset());
        system->Draw(at);
    }
}

// ---- assets ----

std::shared_ptr<TTexture> BaseActivity::GetTexture(const TString& name) const
{
    return mAssetMap != nullptr ? mAssetMap->Get<TTexture>(name) : nullptr;
}

std::shared_ptr<TAnimatedTexture> BaseActivity::GetAnimatedTexture(const TString& name) const
{
    return mAssetMap != nullptr ? mAssetMap->Get<TAnimatedTexture>(name) : nullptr;
}

std::shared_ptr<TSound> BaseActivity::GetSound(const TString& name) const
{
    return mAssetMap != nullptr ? mAssetMap->Get<TSound>(name) : nullptr;
}

void BaseActivity::PlaySound(const TString& name)
{
    if (name.Length() == 0)
        return;
    if (std::shared_ptr<TSound> sound = GetSound(name))
        sound->Play(false);
}

void BaseActivity::StopSound(const TString& name)
{
    if (name.Length() == 0)
        return;
    if (std::shared_ptr<TSound> sound = GetSound(name))
        sound->StopAll();
}

// ---- what every activity serves its pieces besides ----

uint32_t BaseActivity::GetTimeMs() const
{
    const TClock* clock = GetClock();
    return clock != nullptr ? static_cast<uint32_t>(clock->GetTime()) : 0;
}

TMersenneTwister& BaseActivity::GetRandom()
{
    // The game's generator is used whenever a game exists; the private one is made only without a
    // game and kept for later calls.
    if (BaseGame* game = BaseGame::Instance())
        return game->GetRandom();
    if (!mOwnRandom)
        mOwnRandom = std::make_unique<TMersenneTwister>();
    return *mOwnRandom;
}

TString BaseActivity::GetText(const TString& key) const
{
    return TPlatform::LocalText(key);
}

GameUserData& BaseActivity::GetRecord()
{
    // The same fallback as GetRandom: whatever is written to the private record belongs to this
    // activity and is deleted with it.
    if (BaseGame* game = BaseGame::Instance())
        return game->GetUserData();
    if (!mOwnRecord)
        mOwnRecord = std::make_unique<GameUserData>();
    return *mOwnRecord;
}

std::shared_ptr<TTexture> BaseActivity::GetGlowTexture(const std::shared_ptr<TTexture>& source,
                                                       uint8_t radius, const TColor& colour,
                                                       float strength, uint8_t passes)
{
    BaseGame* game = BaseGame::Instance();
    // Null without a game or for a null source; unlike GetRandom, no private fallback is made.
    if (game == nullptr || !source)
        return nullptr;
    return game->GetGlowTexture(source, radius, colour, strength, passes);
}

// ---- clock and story ----

void BaseActivity::SetClock(float x, float y)
{
    if (mSandClock != nullptr)
        mTopLayer.RemoveChild(mSandClock); // a second SetClock replaces the first
    // A negative duration counts as 0. Example: mDuration 90 gives 90000 ms.
    const uint32_t durationMs = static_cast<uint32_t>(std::max<int32_t>(mDuration, 0)) * 1000u;
    auto clock = std::make_unique<SandClock>(kSandClockBase, durationMs, mAssetMap);
    // The pointer is kept before the move; the top layer owns the clock.
    mSandClock = clock.get();
    mTopLayer.AddChild(std::move(clock));
    mSandClock->SetPosition(TVec3(x, y, 0.0f));
}

int BaseActivity::SetClockFromScript(lua_State* L)
{
    const ScriptArguments arguments(L, "SetClock", mScriptBase);
    // The fallback place is the current clock's place, or the origin for the first clock.
    const TVec3 before = mSandClock != nullptr ? mSandClock->GetPosition() : TVec3(0, 0, 0);
    SetClock(arguments.Float(1, before.x, kPlaceRange), arguments.Float(2, before.y, kPlaceRange));
    return 0;
}

void BaseActivity::ShowEntryStory()
{
    // The story window opens even without an entry story; the story script runs only when one was
    // read and the window script is valid.
    mStoryShown = true;
    RunDoModal(kStoryWindow);
    TScript* script = WindowScript::Get();
    if (script != nullptr && script->IsValid() && mEntryStory.Length() != 0)
        RunActivityScript(*script, mEntryStory);
    // The countdown restarts last, from the clock's time after the story script has run.
    RestartClock();
}

} // namespace YOLT::Core
