/*
 * Runs the game as a single object. It owns the activity stack, the asset maps and their music,
 * the glow manager, the generator, the player's record and the screen transitions, and it passes
 * each frame's update, draw and input to the current activity. Create builds the instance, Destroy
 * deletes it and Instance answers it. When the current activity finishes, the game either starts
 * the reached level through the launcher or pops every activity and swaps to the level selector or
 * the ending comic. It uses a transition for that swap when one is set. A missing collaborator is
 * reported once by a log line.
 */
#include "game/core/game/BaseGame.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/platform/TProcessMemory.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/game/ActivityStack.h"
#include "game/core/game/GameActivity.h"
#include "game/core/game/GameRefreshTask.h"
#include "game/core/game/HeroinePicture.h"
#include "game/core/game/LevelLauncher.h"
#include "game/core/game/ScreenTransitions.h"
#include "game/core/graphics/GlowManager.h"
#include "game/core/graphics/RefreshTaskRegistration.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"

#include <optional>

namespace YOLT::Core {

namespace {

BaseGame* sInstance = nullptr;

constexpr const char* kNoActivitiesLog =
    "game: the activity manager is not yet available; no activity runs";
constexpr const char* kNoTransitionsLog =
    "game: screen transitions are not yet available; windows open without a fade";
constexpr const char* kNoLevelLauncherLog =
    "game: no way into the level reached (no level launcher); level \"%s\" is not started "
    "and the minigame ends";

} // namespace

BaseGame& BaseGame::Create()
{
    // Any previous game is deleted first; the constructor then sets sInstance to the new one.
    Destroy();
    new BaseGame();
    return *sInstance;
}

void BaseGame::Destroy()
{
    // The instance stays reachable while it is taken apart: the activities' own
    // destructors reach the music stack through it.
    delete sInstance;
    sInstance = nullptr;
}

BaseGame* BaseGame::Instance()
{
    return sInstance;
}

BaseGame::BaseGame() : mMusic(mAssetMaps)
{
    // Set before the members below are built, so Instance already answers while they are made.
    sInstance = this;
    mGlow = std::make_unique<Texture::GlowManager>();
    // Without a platform, the generator keeps its default seed.
    if (TPlatform* platform = TPlatform::GetInstance())
        mRandom.Seed(platform->Random());
    mRefreshTask =
        std::make_unique<RefreshTaskRegistration>(std::make_unique<GameRefreshTask>(this));
    // Binds four methods as global functions of the window script's state under the names given.
    ScriptPublisher(WindowScript::GetState(), *this, mLifeline)
        .Add<&BaseGame::ReturnToLevelSelector>("ReturnToLevelSelector")
        .Add<&BaseGame::SwapToModalWithTransition>("SwapToModalWithTransition")
        .Add<&BaseGame::DoModalWithTransition>("DoModalWithTransition")
        .Add<&BaseGame::FadeOut>("FadeOut");
    // Built last; SetActivities may later replace it with another stack.
    mActivities = std::make_unique<ActivityManager>();
}

BaseGame::~BaseGame()
{
    // Activities first: they pop their music and may still use the asset maps.
    mActivities.reset();
    mTransitions.reset();
    mRefreshTask.reset();
    mGlow.reset();
    mAssetMaps.Clear();
    mJadeModel.reset();
}

void BaseGame::SetActivities(std::unique_ptr<ActivityStack> activities)
{
    // The previous stack is dropped at once. GetActivityManager answers null unless the new stack
    // is an ActivityManager.
    mActivities = std::move(activities);
}

void BaseGame::SetTransitions(std::unique_ptr<ScreenTransitions> transitions)
{
    mTransitions = std::move(transitions);
}

void BaseGame::SetLevelLauncher(std::unique_ptr<LevelLauncher> launcher)
{
    mLevelLauncher = std::move(launcher);
}

GameActivity* BaseGame::GetCurrentActivity() const
{
    return mActivities != nullptr ? mActivities->GetCurrent() : nullptr;
}

ActivityManager* BaseGame::GetActivityManager() const
{
    // Null when the stack is of another kind; StartLevelReached then returns false and the level
    // is not started.
    return dynamic_cast<ActivityManager*>(mActivities.get());
}

void BaseGame::SayOnce(bool& said, const char* line)
{
    // Each flag lets its line through once in the game's lifetime.
    if (said)
        return;
    said = true;
    TraceLog("%s", line);
}

void BaseGame::Update()
{
    ++mStepCount;
    if (mActivities == nullptr)
        SayOnce(mSaidNoActivities, kNoActivitiesLog);
    // A pending return to the selector is taken before the activity updates, and it ends this step
    // without updating it.
    if (mReturnToSelector) {
        mReturnToSelector = false;
        EndCurrentActivity();
        return;
    }
    GameActivity* activity = GetCurrentActivity();
    if (activity == nullptr)
        return;
    activity->Update();
    // The finished activity is checked in the same step as its last update.
    if (activity->IsFinished())
        FinishActivity(*activity);
}

void BaseGame::FinishActivity(GameActivity& activity)
{
    // Only a LevelReached follow-up whose start succeeds keeps the activity; any other follow-up
    // or a failed start ends it.
    if (activity.GetWhatFollows() == WhatFollows::LevelReached && StartLevelReached()) {
        activity.OnLevelReachedLoading();
        return;
    }
    EndCurrentActivity();
}

bool BaseGame::StartLevelReached()
{
    ActivityManager* activities = GetActivityManager();
    if (activities == nullptr)
        return false;
    // A negative highest level gives an empty key. For example, a highest level of 2 looks up the
    // key at index 2, and an empty key returns false.
    const int highest = mUserData.GetHighestLevel();
    const TString key =
        highest >= 0 ? activities->GetLevelKey(static_cast<size_t>(highest)) : TString();
    if (key.Length() == 0)
        return false;
    // Without a launcher the start fails with a log line, and FinishActivity ends the activity.
    if (mLevelLauncher == nullptr) {
        TraceLog(kNoLevelLauncherLog, key.CStr());
        return false;
    }
    return mLevelLauncher->StartLevel(key, mUserData.GetHighestSublevel());
}

void BaseGame::Draw()
{
    GameActivity* activity = GetCurrentActivity();
    if (activity == nullptr)
        return;
    TRenderer* renderer = TRenderer::Get();
    // The activity draws even when Begin2d fails; End2d is called only after a successful Begin2d.
    const bool began = renderer != nullptr && renderer->Begin2d();
    activity->Draw();
    if (began)
        renderer->End2d();
}

bool BaseGame::OnMouseDown(const TPoint& point)
{
    GameActivity* activity = GetCurrentActivity();
    // False when no activity runs; input goes to the current activity only.
    return activity != nullptr && activity->OnMouseDown(point);
}

bool BaseGame::OnRightMouseDown(const TPoint& point)
{
    GameActivity* activity = GetCurrentActivity();
    return activity != nullptr && activity->OnRightMouseDown(point);
}

bool BaseGame::OnMouseUp(const TPoint& point)
{
    GameActivity* activity = GetCurrentActivity();
    return activity != nullptr && activity->OnMouseUp(point);
}

bool BaseGame::OnMouseMove(const TPoint& point)
{
    GameActivity* activity = GetCurrentActivity();
    return activity != nullptr && activity->OnMouseMove(point);
}

bool BaseGame::OnKeyDown(int key, int flags)
{
    GameActivity* activity = GetCurrentActivity();
    return activity != nullptr && activity->OnKeyDown(key, flags);
}

void BaseGame::OnDisplayChanged()
{
    if (GameActivity* activity = GetCurrentActivity())
        activity->OnDisplayChanged();
}

bool BaseGame::RegisterUpgradeFunctions()
{
    // Always returns true, whatever Load finds.
    UpgradeRegistry::Instance().Load();
    return true;
}

void BaseGame::EndCurrentActivity()
{
    // A request made while a transition runs is dropped, not queued.
    if (mTransitions != nullptr && mTransitions->IsActive())
        return;
    GameActivity* activity = GetCurrentActivity();
    const char* next =
        activity != nullptr && activity->IsFinalActivity() ? kEndingComic : kLevelSelector;
    auto popAll = [this] { PopActivities(); };
    // With transitions, popping is left to the callback run by the swap. Without them, the
    // activities are popped now, before the swap.
    if (mTransitions != nullptr) {
        mTransitions->StartSwapToModal(next, popAll);
        return;
    }
    SayOnce(mSaidNoTransitions, kNoTransitionsLog);
    popAll();
    RunSwapToModal(next);
}

void BaseGame::PopActivities()
{
    if (mActivities == nullptr)
        return;
    mActivities->PopAll();
    // Retained pictures are let go only after the activities are popped.
    mAssetMaps.ReleaseRetained();
    // A day leaves its freed blocks scattered through the heap, below live ones, where
    // the trim threshold never reaches them: trimmed here, the next day starts from the
    // same resident set instead of one a little higher.
    std::unique_ptr<TProcessMemory> memory = TProcessMemory::Create();
    // The resident size is read before and after free memory is returned. Each reading is logged
    // in MB, after first, and -1 stands for an unreadable one. For example, 314572800 bytes logs
    // as 300.0.
    const std::optional<uint64_t> before = memory->GetResidentBytes();
    TProcessMemory::ReturnFreeMemory();
    const std::optional<uint64_t> after = memory->GetResidentBytes();
    constexpr double kMegabyte = 1024.0 * 1024.0;
    TraceLog(kMemoryReturnedLog, after ? static_cast<double>(*after) / kMegabyte : -1.0,
             before ? static_cast<double>(*before) / kMegabyte : -1.0);
}

void BaseGame::OnPlayerChanged()
{
    // Static: it does nothing when no game exists, otherwise it drops the cached model.
    if (sInstance != nullptr)
        sInstance->ReleaseJadeModel();
}

void BaseGame::AddEarnings(float amount)
{
    // Read, add, write back; a negative amount subtracts, and nothing here bounds the result.
    mUserData.SetEarnings(mUserData.GetEarnings() + amount);
}

void BaseGame::AddMoney(float amount)
{
    mUserData.SetMoney(mUserData.GetMoney() + amount);
}

float BaseGame::GetMoney() const
{
    return mUserData.GetMoney();
}

std::shared_ptr<TAnimatedTexture> BaseGame::GetJadeModel()
{
    // Built from the record on first request, then shared until it is released.
    if (mJadeModel == nullptr)
        BuildJadeModel();
    return mJadeModel;
}

void BaseGame::BuildJadeModel()
{
    mJadeModel = HeroinePicture::Build(mUserData);
}

std::shared_ptr<TTexture> BaseGame::GetGlowTexture(const std::shared_ptr<TTexture>& source,
                                                   uint8_t radius, const TColor& colour,
                                                   float strength, uint8_t passes)
{
    // mGlow exists from construction to destruction, so the glow manager is always there to
    // answer.
    return mGlow->GetGlow(source, radius, colour, strength, passes);
}

void BaseGame::SwapToModalWithTransition(const TString& script)
{
    if (mTransitions != nullptr) {
        // No callback: nothing has to happen at the moment of the swap.
        mTransitions->StartSwapToModal(script, nullptr);
        return;
    }
    SayOnce(mSaidNoTransitions, kNoTransitionsLog);
    RunSwapToModal(script);
}

void BaseGame::DoModalWithTransition(const TString& script)
{
    if (mTransitions != nullptr) {
        mTransitions->StartDoModal(script);
        return;
    }
    SayOnce(mSaidNoTransitions, kNoTransitionsLog);
    RunDoModal(script);
}

void BaseGame::FadeOut()
{
    // Without transitions, only the one-time log line follows; nothing fades.
    if (mTransitions != nullptr)
        mTransitions->StartFade();
    else
        SayOnce(mSaidNoTransitions, kNoTransitionsLog);
}

} // namespace YOLT::Core
