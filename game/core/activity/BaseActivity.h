#pragma once

// The base of every activity (a spa level, the purchase mode, the minigames): a screen
// that fills the game window. It owns three layers of entities (background; main, kept
// in depth order and given the mouse; top, for the HUD and the sand clock), lists of
// particle systems it draws (not owned), a queue of entities to remove, a telegram
// dispatcher and a countdown, both on the clock of the modal window that was on top when
// the activity was built (so they stand still while a dialog is above it), and the
// screen-fit transform of its layers with the side panels.
//
// Start shows the background image in the game window's "yoltBackground", runs
// "<script>.lua" and "<script><sub+1>.lua" where they exist, sorts the main layer and
// applies the screen fit. Update: removed entities are detached; the main layer, then
// the top layer update; particles advance 16 ms; the countdown runs unless paused; an
// activity that asked for it settles its main layer's depth order by one pass; then the
// delayed telegrams that are due are delivered, in every activity.
// Without a sand clock the remaining seconds count below 0; with one they stop at 0 and
// the clock is stopped. The pause key (Escape) opens "wndpause.lua".
//
// The activity is the EntityHost of the entities in its three layers.
//
// A removed entity is detached at the next Update (so it is still drawn in the frame it
// was removed in) and deleted when the activity ends or resets; its pending telegrams,
// to it and from it, are dropped when it is removed. Removing it twice is ignored. As it
// is detached, the animated sprites of its tree let go of their scripts: it is neither
// drawn nor updated any more, and a busy day detaches hundreds of customers' hearts and
// figures, each animation with a script state of its own (a later Play builds one
// again).
//
// Lua (published by the constructor in the window script, bound to this activity's
// lifeline: a call after it ended is a script error):
//   SetClock(x, y)   a sand clock ("common/gui/sand_clock") of the activity's duration
//                    on the top layer at (x, y)
//
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec2.h"
#include "engine/foundation/math/TVec3.h"
#include "engine/graphics/DrawState.h"
#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/game/GameActivity.h"
#include "game/core/script/Identified.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TAnimatedTexture;
class TAssetMap;
class TClock;
class TLuaParticleSystem;
class TLuaTable;
struct lua_State;
class TModalWindow;
class TSound;
class TTexture;

namespace YOLT::Core {

class GameUserData;
class SandClock;
class WidescreenPanels;

class BaseActivity : public Identified<ClassIdentity, "BaseActivity">,
                     public GameActivity,
                     public EntityHost
{
public:
    static constexpr int kPauseKey = 27;
    static constexpr const char* kDefaultBackground = "common/screens/fadebackground.jpg";
    static constexpr const char* kPauseWindow = "wndpause.lua";
    static constexpr const char* kStoryWindow = "wndstoryactivity.lua";
    static constexpr const char* kSandClockBase = "common/gui/sand_clock";
    static constexpr int kParticleStepMs = 16;

    BaseActivity();
    ~BaseActivity() override;
    BaseActivity(const BaseActivity&) = delete;
    BaseActivity& operator=(const BaseActivity&) = delete;

    // ---- what the activity manager and the game object call ----
    virtual bool Start();
    void Update() override;
    // Drops the dragged entity and stops every sound.
    virtual void End();
    // Reads "entryStory" and "purchaseStory" from the sub-level table; nothing without
    // one. Subclasses read their own keys and call this.
    virtual void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                                int32_t subLevel);
    bool IsFinalActivity() const override { return false; }
    void Draw() override;
    void OnDisplayChanged() override { ApplyScreenTransform(); }
    bool OnMouseDown(const TPoint& point) override;
    bool OnRightMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnKeyDown(int key, int flags) override;
    // Called by the score record when the score changed.
    virtual void OnScoreChanged() {}

    void SetScript(const TString& scriptBase, int32_t subLevel);
    void SetAssetMap(TAssetMap* assets) { mAssetMap = assets; }
    TAssetMap* GetAssetMap() const { return mAssetMap; }
    const TString& GetScriptBase() const override { return mScriptBase; }
    int32_t GetSubLevel() const { return mSubLevel; }
    // Where its property table is read, as log lines name it: the property script and the
    // activity's script base.
    TString GetPropertiesName() const;

    // ---- entities ----
    // Into the main layer by depth, after the children of equal depth; the entity is
    // taken from its current parent (or given, when it has none).
    void AddEntity(std::unique_ptr<Entity> entity) override;
    void InsertEntityByDepth(Entity* entity);
    Entity* AddToTopLayer(std::unique_ptr<Entity> entity);
    // The HUD's dock picture image, its top left corner at (x, y), in the top layer.
    Entity* AddHudDock(const TString& image, float x, float y);
    // The Lua "SetHudDock"(x, y) of a level or minigame: AddHudDock at the script's place;
    // a place outside kPlaceRange or of another type keeps the place of the dock set
    // before, 0 for the first (logged with the script's place, ScriptArguments.h).
    void AddHudDockFromScript(lua_State* L, const TString& image);
    // Queues entity for removal (see the banner); a queued entity is ignored.
    void RemoveEntity(Entity* entity) override;
    void SortMainLayerByDepth();
    // One pass of neighbour exchanges, front to back.
    void SortMainLayerStep();
    void DetachRemovedEntities();
    void DeleteRemovedEntities();
    Entity& GetBackgroundLayer() { return mBackgroundLayer; }
    Entity& GetMainLayer() override { return mMainLayer; }
    Entity& GetTopLayer() { return mTopLayer; }
    MessageDispatcher& GetDispatcher() override { return mDispatcher; }

    // ---- particles (not owned; each must outlive its place in the lists) ----
    void AddForegroundParticles(TLuaParticleSystem* system, TVec3 position);
    void AddBackgroundParticles(TLuaParticleSystem* system, TVec3 position);
    void ClearParticleSystems();
    // Takes system out of both lists (it may be deleted afterwards); nothing when absent.
    void RemoveParticles(const TLuaParticleSystem* system);
    using ParticleList = std::vector<std::pair<TLuaParticleSystem*, TVec3>>;
    const ParticleList& GetForegroundParticles() const { return mForegroundParticles; }
    const ParticleList& GetBackgroundParticles() const { return mBackgroundParticles; }

    // ---- assets: empty without an asset map or for a missing name ----
    std::shared_ptr<TTexture> GetTexture(const TString& name) const override;
    std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name) const override;
    std::shared_ptr<TSound> GetSound(const TString& name) const override;
    void PlaySound(const TString& name) override;
    void StopSound(const TString& name) override;

    // ---- what every activity serves its pieces besides ----
    uint32_t GetTimeMs() const override;
    TMersenneTwister& GetRandom() override;
    TString GetText(const TString& key) const override;
    GameUserData& GetRecord() override;
    std::shared_ptr<TTexture> GetGlowTexture(const std::shared_ptr<TTexture>& source,
                                             uint8_t radius, const TColor& colour, float strength,
                                             uint8_t passes) override;

    // ---- countdown ----
    void RestartClock();
    // The sand clock at (x, y).
    void SetClock(float x, float y);
    // The Lua "SetClock"(x, y): a place outside kPlaceRange or of another type keeps the
    // clock's place set before, 0 for the first clock (logged with the script's place,
    // ScriptArguments.h).
    int SetClockFromScript(lua_State* L);
    SandClock* GetSandClock() const { return mSandClock; }
    void SetClockPaused(bool paused) { mClockPaused = paused; }
    bool IsClockPaused() const { return mClockPaused; }
    // The modal window the activity was built under (the game window's), whose clock
    // times it; null once it is gone.
    TModalWindow* GetHostWindow() const;
    // Whether a modal window (a story, the pause, a notice, the results) stands above the
    // host window.
    bool IsUnderADialog() const;
    // Its clock, or null.
    TClock* GetClock() const override;
    int32_t GetRemaining() const { return mRemaining; }
    int32_t GetDuration() const { return mDuration; }

    // ---- stories, background, screen fit ----
    void ShowEntryStory();
    bool IsStoryShown() const { return mStoryShown; }
    const TString& GetEntryStory() const { return mEntryStory; }
    TString GetPurchaseStory() const { return mPurchaseStory; }
    void SetBackgroundImage(const TString& image) { mBackgroundImage = image; }
    void ApplyScreenTransform();
    bool HasWidescreenPanels() const { return mWidescreenPanels != nullptr; }

protected:
    virtual void DrawBackground();
    virtual void OnEntityRemoved(Entity*) {}
    void SetDuration(int32_t seconds) { mDuration = seconds; }
    void SetRemaining(int32_t seconds) { mRemaining = seconds; }
    void SetStoryShown(bool shown) { mStoryShown = shown; }
    // Each Update ends with one SortMainLayerStep (for pieces that walk), before the
    // delayed telegrams are delivered.
    void SetSettlesDepthEachUpdate(bool settles) { mSettlesDepthEachUpdate = settles; }
    // The countdown counts from the clock's time now (without starting the clock).
    void MarkStartTime();
    // The lifeline that ends the activity's Lua functions with it.
    const TLifeline& GetLifeline() const { return mLifeline; }

private:
    static void AddParticles(ParticleList& list, TLuaParticleSystem* system, TVec3 position);
    void UpdateParticles(ParticleList& list);
    void DrawParticles(ParticleList& list);
    void RunScripts();
    void RunCountdown();
    void DrawMainLayer();
    bool IsQueuedForRemoval(const Entity* entity) const;

    TLifeline mLifeline;
    TString mBackgroundImage = kDefaultBackground;
    std::vector<Entity*> mRemovalQueue;
    std::vector<std::unique_ptr<Entity>> mDetached; // queued entities taken off the layer
    ParticleList mForegroundParticles;
    ParticleList mBackgroundParticles;
    MessageDispatcher mDispatcher;
    TString mEntryStory;
    TString mPurchaseStory;
    bool mStoryShown = false;
    TWindowRef mClockWindow;         // the modal window whose clock times the activity
    SandClock* mSandClock = nullptr; // owned by the top layer
    TVec2 mHudDockPlace{0.0f, 0.0f}; // where the last Lua "SetHudDock" put a dock
    uint32_t mStartTime = 0;
    int32_t mRemaining = 1;
    int32_t mLastRemaining = 0;
    int32_t mDuration = 0;
    Entity mBackgroundLayer;
    Entity mMainLayer;
    Entity mTopLayer;
    DrawState mActivityTransform;
    std::unique_ptr<WidescreenPanels> mWidescreenPanels;
    TString mScriptBase;
    int32_t mSubLevel = 1;
    TAssetMap* mAssetMap = nullptr;
    std::unique_ptr<TMersenneTwister> mOwnRandom; // made on first use without a game
    std::unique_ptr<GameUserData> mOwnRecord;     // made on first use without a game
    bool mClockPaused = false;
    bool mSettlesDepthEachUpdate = false;
};

} // namespace YOLT::Core
