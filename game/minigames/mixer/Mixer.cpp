/*
 * Runs the mixing minigame: the constructor publishes the Lua calls and a surface refresh hook,
 * ReadProperties sets the multiplier and any tutorial, and Start builds the pieces from script
 * tables before CheckPlay decides whether the tutorial stays. Each frame advances the reminders
 * and the tutorial, whose end clock leads to FinishTutorial; Reset restores wheels, band, spoon
 * and counters. The pieces reach this object through MixerWorld, through which it scores bottles
 * and forwards effects and events.
 */
#include "game/minigames/mixer/Mixer.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/RefreshTask.h"
#include "game/core/graphics/RefreshTaskRegistration.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/ScriptArguments.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/minigames/mixer/Band.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/MixerEffects.h"
#include "game/minigames/mixer/MixerResult.h"
#include "game/minigames/mixer/MixerTier.h"
#include "game/minigames/mixer/MixerTutorialTargets.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/tutorial/TutorialWindowView.h"

#include <algorithm>
#include <cmath>

namespace YOLT::MixerMinigame {

Mixer::Mixer()
    : mColorTable(GetRandom()), mWheelBoard(*this), mEffects(std::make_unique<MixerEffects>())
{
    PublishFunctions();
    // After the display got lost surfaces back, the dispenser's glowing paint is made again.
    mRefreshTask =
        std::make_unique<Core::RefreshTaskRegistration>(std::make_unique<Core::RefreshTask>([this] {
            // The check covers a refresh that comes before Start made the dispenser.
            if (mDispenser != nullptr)
                mDispenser->RefreshPaint();
        }));
}

// The pieces see the Mixer as their world: they go while it is still whole.
Mixer::~Mixer()
{
    // Dropped first so the refresh hook, which captures this, cannot run on a Mixer being torn
    // down.
    mRefreshTask.reset();
    ClearParticleSystems();
    DetachRemovedEntities();
    DeleteRemovedEntities();
    // Children are taken from the end of each layer until none remain.
    for (Core::Entity* layer : {&GetMainLayer(), &GetTopLayer()})
        while (layer->GetChildCount() > 0)
            layer->RemoveChild(layer->GetChild(layer->GetChildCount() - 1));
}

std::unique_ptr<Core::BaseActivity> Mixer::Create()
{
    return std::make_unique<Mixer>();
}

void Mixer::PublishFunctions()
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, GetLifeline())
        .Add<&Mixer::CreateWheel>("CreateWheel")
        .Add<&Mixer::WhiteIngredient>("WhiteIngredient")
        .Add<&Mixer::FinishTutorial>("FinishTutorial");
}

int Mixer::CreateWheel(lua_State* L)
{
    const Core::ContentReader table =
        Core::ScriptArguments(L, "CreateWheel", GetScriptBase()).Table(1);
    // A non-table argument leaves the wheel board unchanged; returning 0 gives Lua no results.
    if (table.HasTable())
        mWheelBoard.CreateWheel(table);
    return 0;
}

int Mixer::WhiteIngredient(lua_State* L)
{
    const Core::ContentReader table =
        Core::ScriptArguments(L, "WhiteIngredient", GetScriptBase()).Table(1);
    // Only a true "activate" adds white; false or a missing key does nothing.
    if (table.Bool("activate"))
        mColorTable.EnableWhite();
    return 0;
}

// ---- properties and start ----

void Mixer::ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable, int32_t subLevel)
{
    BaseMiniGame::ReadProperties(activityTable, subLevelTable, subLevel);
    // Without a sub-level table neither the multiplier nor the tutorial is read, and reminders are
    // not started here.
    if (subLevelTable == nullptr)
        return;
    // The sub-level index counts from 0, so sub-level 0 reads the table "sub1".
    const Core::ContentReader sub(subLevelTable, GetPropertiesName(),
                                  TString::Printf("sub%d", subLevel + 1));
    mTreatmentMultiplier = sub.Float("treatmentMultiplier", 1.0, kMultiplierRange);
    // A play without a tutorial gets its reminders at once; with one, they wait until the tutorial
    // ends or is dropped.
    if (!sub.Bool("tutorial")) {
        StartReminders();
        return;
    }
    // The arrow picture is looked up in the activity's textures first and, failing that, loaded
    // globally.
    std::shared_ptr<TTexture> arrow =
        BaseActivity::GetTexture(Velmora::TutorialWindowView::kArrowImage);
    if (!arrow)
        arrow = TTexture::Get(Velmora::TutorialWindowView::kArrowImage);
    mTutorialTargets = std::make_unique<MixerTutorialTargets>(*this);
    mTutorial = std::make_unique<Velmora::TutorialManager>(
        std::make_unique<Velmora::TutorialWindowView>(
            sub.Integer("tutorialPosX", 0, Core::kPlaceRange),
            sub.Integer("tutorialPosY", 0, Core::kPlaceRange), std::move(arrow)),
        mTutorialTargets.get());
    // The countdown stays frozen while the lesson runs.
    SetClockPaused(true);
}

void Mixer::StartReminders()
{
    if (mReminders)
        return;
    mReminders = std::make_unique<Velmora::ReminderManager>(
        std::make_unique<Velmora::WindowReminderView>(),
        [this] { return static_cast<int64_t>(GetTimeMs()); });
}

bool Mixer::Start()
{
    // The base runs first because its scripts make the wheels that CheckPlay later counts.
    BaseMiniGame::Start();
    CreateMixingTool();
    CreateDispenser();
    CreateConveyorBelt();
    CreatePipes();
    mWheelBoard.AddContainersToActivity();
    // CheckPlay comes after every piece so mMissingPieces is complete when it judges the tutorial.
    CheckPlay();
    GetScore().Add(-1.0f);
    return true;
}

Core::ContentReader Mixer::ReadPieceTable(const char* name)
{
    Core::ContentReader table =
        Core::ContentReader::Global(Core::WindowScript::GetState(), name, GetScriptBase());
    // A missing table is logged and noted, but the reader is still returned; the mixing tool and
    // dispenser are built regardless, while the belt checks HasTable itself.
    if (!table.HasTable()) {
        TraceLog(kNoPieceLog, GetScriptBase().CStr(), name);
        mMissingPieces.push_back(name);
    }
    return table;
}

void Mixer::CreateMixingTool()
{
    const Core::ContentReader table = ReadPieceTable("mixingTool");
    mMixingTool = std::make_unique<MixingTool>(
        *this,
        TVec3(table.Float("x", 0, Core::kPlaceRange), table.Float("y", 0, Core::kPlaceRange), 1.0f),
        table.Float("spaceBetweenX", 0, Core::kPlaceRange));
}

void Mixer::CreateDispenser()
{
    const Core::ContentReader table = ReadPieceTable("dispenser");
    auto dispenser = std::make_unique<IngredientDispenser>(
        *this, TVec3(table.Float("spoonOffsetX", 0, Core::kPlaceRange),
                     table.Float("spoonOffsetY", 0, Core::kPlaceRange), 1.0f));
    dispenser->SetPosition(TVec3(table.Float("x", 0, Core::kPlaceRange),
                                 table.Float("y", 0, Core::kPlaceRange), 1.0f));
    // The raw pointer is kept before ownership moves to the activity.
    mDispenser = dispenser.get();
    AddEntity(std::move(dispenser));
}

void Mixer::CreateConveyorBelt()
{
    const Core::ContentReader table = ReadPieceTable("conveyorBelt");
    if (!table.HasTable())
        return;
    mBeltConfig = ReadConveyorBeltConfig(table);
    auto band = std::make_unique<Band>(*this, mBeltConfig);
    mBand = band.get();
    AddEntity(std::move(band));
}

void Mixer::CreatePipes()
{
    // Read without ReadPieceTable, so absent pipes are neither logged nor noted and never cause a
    // tutorial to be dropped.
    const Core::ContentReader table =
        Core::ContentReader::Global(Core::WindowScript::GetState(), "pipes", GetScriptBase());
    if (!table.HasTable())
        return;
    std::shared_ptr<TTexture> picture = GetTexture(table.String("texture"));
    if (!picture)
        return;
    auto pipes = std::make_unique<Core::Entity>(TSprite::Create(0, std::move(picture)));
    pipes->SetPosition(TVec3(table.Float("x", 0, Core::kPlaceRange),
                             table.Float("y", 0, Core::kPlaceRange), 1.0f));
    mPipes = pipes.get();
    AddEntity(std::move(pipes));
}

void Mixer::CheckPlay()
{
    // Noting "CreateWheel" lets the tutorial check below treat a missing wheel like a missing
    // table.
    if (!mWheelBoard.HasSlots()) {
        TraceLog(kNoWheelLog, GetScriptBase().CStr());
        mMissingPieces.push_back("CreateWheel");
    }
    if (!mTutorial)
        return;
    // The lesson waits for a spoon taken from the dispenser, mixed in a jar and dropped on
    // a slot: without one of them, or without a slot a player can reach, it would wait for
    // ever.
    if (!mMissingPieces.empty())
        TraceLog(kTutorialLeftOutLog, GetScriptBase().CStr(), mMissingPieces.front().CStr());
    else if (!mWheelBoard.HasReachableWheel())
        TraceLog(kTutorialWheelLog, GetScriptBase().CStr(),
                 mWheelBoard.GetFirstReachFault().CStr());
    else
        return;
    // Dropping the tutorial starts the reminders and the countdown just as ending it would.
    mTutorial.reset();
    StartReminders();
    SetClockPaused(false);
}

// ---- the frame ----

void Mixer::Update()
{
    BaseMiniGame::Update();
    UpdateReminders(GetTimeMs());
    if (IsTutorialRunning() && mTutorial) {
        if (mFirstTutorialFrame) {
            mFirstTutorialFrame = false;
            if (mDispenser != nullptr)
                mDispenser->SpawnIngredient();
        }
        mTutorial->UpdateArrows();
    }
    // Runs every frame; it does nothing until the end clock has run long enough.
    UpdateTutorial();
}

void Mixer::UpdateReminders(uint32_t now)
{
    if (!mReminders)
        return;
    // The hints are for the workshop at play: those still open go when the time is up,
    // so that the notice and the results stand alone, and none opens over a dialog.
    if (IsTimeUpShown()) {
        // The latch closes open notes once per time-up; it is cleared whenever the time-up notice
        // is not shown, so a later time-up closes them again.
        if (!mRemindersCleared) {
            mRemindersCleared = true;
            Velmora::WindowReminderView::CloseOpenReminders();
        }
        return;
    }
    mRemindersCleared = false;
    if (!IsUnderADialog())
        mReminders->Update(now);
}

void Mixer::UpdateTutorial()
{
    // With the clock started at 10000 ms, the end comes on the first frame at 14500 ms or later.
    if (!mTutorial || !mTutorialEndStart || GetTimeMs() - *mTutorialEndStart < kTutorialEndDelayMs)
        return;
    // FinishTutorial clears mTutorial and the start time, so this fires only once.
    FinishTutorial();
    ShowTutorialEnd();
}

void Mixer::ShowTutorialEnd()
{
    Core::RunDoModal(kTutorialEndWindow);
    TModalWindow* top = Core::GetTopModalWindow();
    // Any missing window, panel or text widget, or a widget that is not a TText, leaves the
    // window's own text.
    TWindow* panel = top != nullptr ? top->FindChild(kTutorialEndPanel) : nullptr;
    if (auto* text =
            KindCast<TText>(panel != nullptr ? panel->FindChild(kTutorialEndText) : nullptr))
        text->SetText(TPlatform::LocalText(kTutorialEndString));
}

void Mixer::Draw()
{
    BaseMiniGame::Draw();
    // Drawn after the base so the tutorial is on top, in the main layer's space.
    if (mTutorial)
        mTutorial->Draw(GetMainLayer().GetMatrix());
}

void Mixer::OnPlayStart()
{
    if (mDispenser != nullptr)
        mDispenser->SpawnIngredient();
}

// ---- the tutorial and the reset ----

void Mixer::FinishTutorial()
{
    // Also callable from Lua with no tutorial running; then only the reset and the score clearing
    // below take place.
    if (mTutorial) {
        mTutorial->Reset(true);
        mTutorial.reset();
        StartReminders();
        SetClockPaused(false);
    }
    mTutorialEndStart.reset();
    // Reset removes the lesson's spoon; flushing removed entities below deletes it now rather than
    // later.
    Reset();
    // The game proper starts from nothing: what the lesson filled does not count.
    GetScore().SetScore(0.0f);
    SetScoreText(0.0f);
    OnScoreChanged();
    ClearParticleSystems();
    DetachRemovedEntities();
    DeleteRemovedEntities();
}

void Mixer::StartTutorialEndClock()
{
    // Only the first right slot starts the clock; later ones do not push the end back.
    if (mTutorial && !mTutorialEndStart)
        mTutorialEndStart = GetTimeMs();
}

void Mixer::Reset()
{
    mEarnedTreatments = {};
    mBottlesFilled = 0;
    mWheelBoard.RefillAll();
    if (mBand != nullptr)
        mBand->Reset();
    if (mDispenser != nullptr)
        mDispenser->RemoveIngredient();
    mColorTable.ResetBottleCycle();
}

// ---- scoring and the result ----

int32_t Mixer::GetTier() const
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    // Without a game instance the tier is the one for highest level 0.
    return TierForHighestLevel(game != nullptr ? game->GetUserData().GetHighestLevel() : 0);
}

float Mixer::GetBottleWorth() const
{
    // A multiplier of 1.5 at tier 2 makes a bottle worth 3.
    return mTreatmentMultiplier * static_cast<float>(GetTier());
}

int32_t Mixer::GetEarnedTreatments(int kind) const
{
    // Kinds outside 0..2 give 0, for example kind 3.
    return kind >= 0 && kind < 3 ? mEarnedTreatments[static_cast<size_t>(kind)] : 0;
}

void Mixer::OnBottleFilled()
{
    // Without a band a completed wheel brings no bottle, score or count.
    if (mBand == nullptr)
        return;
    mBand->AddBottle();
    mBand->Advance();
    GetScore().Add(GetBottleWorth());
    ++mBottlesFilled;
}

void Mixer::StoreResult(int32_t rank, float& value)
{
    if (mBand != nullptr)
        mBand->StopSound();
    Core::BaseGame* game = Core::BaseGame::Instance();
    if (game == nullptr)
        return;
    Core::ActivityManager* activities = game->GetActivityManager();
    MixerResult result;
    result.miniGame = activities != nullptr ? activities->FindMiniGame(TypeId()) : std::nullopt;
    result.rank = rank;
    result.score = GetScore().GetScore();
    result.bottles = mBottlesFilled;
    result.multiplier = mTreatmentMultiplier;
    result.tier = GetTier();
    // Apply returns the value the caller receives through value; the user data is saved right
    // after.
    value = result.Apply(game->GetUserData(), mEarnedTreatments);
    game->GetUserData().Save();
    Core::DraggableEntity::ClearDragged();
}

// ---- the world of the pieces ----

void Mixer::PlayEffect(const TString& effectFile, const TVec3& position, const TColor& initial,
                       const TColor& final)
{
    mEffects->Play(effectFile, position, initial, final);
}

void Mixer::SendReminderEvent(MixerReminder event)
{
    if (mReminders)
        // The Mixer's events keep the shared tables' numbers.
        mReminders->OnEvent(static_cast<Velmora::ReminderEvent>(event), nullptr);
}

void Mixer::SendTutorialEvent(MixerTutorial event, Core::Entity* entity)
{
    if (mTutorial)
        mTutorial->OnEvent(static_cast<Velmora::TutorialEvent>(event), entity);
}

} // namespace YOLT::MixerMinigame
